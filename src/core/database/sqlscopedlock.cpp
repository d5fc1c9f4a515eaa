/*
 * Keeps a holder count beside a recursive mutex, which cannot itself be asked whether it is held;
 * nested locks count separately.
 */
#include "sqlscopedlock.h"

namespace vlywallet::core::database {

std::recursive_mutex SqlScopedLock::s_mutex;
std::atomic<std::int64_t> SqlScopedLock::s_holders {0};

SqlScopedLock::SqlScopedLock()
{
    s_mutex.lock();
    ++s_holders;
}

SqlScopedLock::~SqlScopedLock()
{
    --s_holders;
    s_mutex.unlock();
}

bool SqlScopedLock::IsLocked()
{
    return s_holders.load() != 0;
}

} // namespace vlywallet::core::database

/*
 * Opens the thread's connection on entry, closes and removes it on exit, and otherwise forwards to
 * SqlDatabase::Instance().
 */
#include "sqlscopedconnection.h"

namespace vlywallet::core::database {

SqlScopedConnection::SqlScopedConnection()
{
    SqlDatabase::Instance()->Open();
}

SqlScopedConnection::~SqlScopedConnection()
{
    // Members are destroyed after this body, so m_lock still covers both calls.
    SqlDatabase::Instance()->Close();
    SqlDatabase::Remove();
}

bool SqlScopedConnection::IsOpen() const
{
    return SqlDatabase::Instance()->IsOpen();
}

SqlDatabase *SqlScopedConnection::GetDatabase()
{
    return SqlDatabase::Instance();
}

const SqlDatabase *SqlScopedConnection::GetDatabase() const
{
    return SqlDatabase::Instance();
}

} // namespace vlywallet::core::database

#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace vlywallet::core::database {

/// Holds the process-wide database lock for its lifetime, so that one cache operation at a time
/// runs in the whole process.
class SqlScopedLock
{
public:
    SqlScopedLock();
    ~SqlScopedLock();
    SqlScopedLock(const SqlScopedLock &) = delete;
    SqlScopedLock &operator=(const SqlScopedLock &) = delete;

    /// Whether any thread holds the lock now; only a sample, read without the lock.
    static bool IsLocked();

private:
    static std::recursive_mutex s_mutex;
    static std::atomic<std::int64_t> s_holders;
};

} // namespace vlywallet::core::database

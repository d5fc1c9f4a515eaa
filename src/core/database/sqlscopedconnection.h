#pragma once

#include "sqldatabase.h"
#include "sqlscopedlock.h"

namespace vlywallet::core::database {

/// The frame of one cache operation: takes the database lock, opens the calling thread's
/// connection, and on exit closes and removes it, then releases the lock. When the open fails
/// the scope still holds the lock but IsOpen() is false, and the operation gives up.
class SqlScopedConnection
{
public:
    SqlScopedConnection();
    ~SqlScopedConnection();
    SqlScopedConnection(const SqlScopedConnection &) = delete;
    SqlScopedConnection &operator=(const SqlScopedConnection &) = delete;

    bool IsOpen() const;
    SqlDatabase *GetDatabase();
    const SqlDatabase *GetDatabase() const;

private:
    SqlScopedLock m_lock;
};

} // namespace vlywallet::core::database

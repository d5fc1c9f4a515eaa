#pragma once

#include "sqldatabaseconfig.h"
#include "sqlquery.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <mutex>

namespace vlywallet::core::database {

/// The calling thread's own QtSql connection to the cache, named after the thread. Cache
/// operations reach it through SqlScopedConnection, which opens it under the database lock and
/// removes it again when the operation ends.
class SqlDatabase
{
public:
    /// The calling thread's instance, made on first use (and again after Remove). Needs a Qt
    /// application object.
    static SqlDatabase *Instance();
    /// Destroys the calling thread's instance and its connection, if there is one.
    static void Remove();
    /// Installs the process-wide configuration; only at start-up, before other threads use it.
    static void SetDatabaseConfig(const SqlDatabaseConfig &config);
    static SqlDatabaseConfig GetDatabaseConfig();

    ~SqlDatabase();
    SqlDatabase(const SqlDatabase &) = delete;
    SqlDatabase &operator=(const SqlDatabase &) = delete;

    /// The calling thread's id as unsigned decimal text.
    QString GetConnectionName() const;
    bool IsValid() const;
    bool IsOpen() const;
    /// Makes the folder, opens the file and sets the pragmas; true at once when already open.
    /// Every failure is logged and gives false.
    bool Open();
    void Close();

    SqlQuery CreateQuery() const;
    /// QtSql runs the text at once.
    SqlQuery CreateQuery(const QString &sql) const;
    QSqlDatabase &GetDatabase();
    const QSqlDatabase &GetDatabase() const;

    bool Transaction();
    bool Commit();
    bool Rollback();

private:
    SqlDatabase();
    void CheckFeatures() const;
    bool SetDatabasePragmas();
    /// Logs `failure` and the connection's last error when the step did not succeed.
    bool Logged(bool succeeded, const char *failure) const;

    std::unique_ptr<QSqlDatabase> m_database;

    static SqlDatabaseConfig database_config_;
    static std::mutex config_mutex_;
    static thread_local std::unique_ptr<SqlDatabase> instance_;
};

} // namespace vlywallet::core::database

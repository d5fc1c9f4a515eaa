/*
 * Holds the rules for filling the cache's location settings: the folder is kept with "/"
 * separators, and a driver that QtSql does not list in exactly this spelling ends the process
 * through qFatal.
 */
#include "sqldatabaseconfig.h"

#include "sqlprecondition.h"

#include <QDir>
#include <QSqlDatabase>

namespace vlywallet::core::database {

SqlDatabaseConfig::SqlDatabaseConfig(const config::DatabaseConfig &config)
    : name(config.name)
{
}

void SqlDatabaseConfig::SetDatabaseType(const QString &driver)
{
    const bool listed = QSqlDatabase::drivers().contains(driver, Qt::CaseSensitive);
    VLY_SQL_REQUIRE(listed);
    if (listed)
        type = driver;
}

void SqlDatabaseConfig::SetDatabasePath(const QString &folder)
{
    path = QDir::fromNativeSeparators(folder);
}

} // namespace vlywallet::core::database

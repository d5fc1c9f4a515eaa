#pragma once

#include "config/databaseconfig.h"

#include <QString>

namespace vlywallet::core::database {

/// Where the cache lives and which QtSql driver opens it.
struct SqlDatabaseConfig
{
    SqlDatabaseConfig() = default;
    /// Takes the file name of the settings' database record.
    explicit SqlDatabaseConfig(const config::DatabaseConfig &config);

    /// Only a driver that QtSql lists may be set.
    void SetDatabaseType(const QString &driver);
    /// Kept with "/" separators.
    void SetDatabasePath(const QString &folder);

    QString type {QStringLiteral("QSQLITE")};
    /// File name inside the folder.
    QString name;
    /// Folder of the file.
    QString path;
};

} // namespace vlywallet::core::database

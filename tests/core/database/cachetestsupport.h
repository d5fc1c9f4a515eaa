#pragma once

// Helpers shared by the cache tests: a log sink that keeps lines in memory, and SQL run through
// a plain QtSql connection of the test's own, removed again before any cache call.

#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"
#include "fixtures/log/memorylogsink.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

namespace cachetest {

using MemorySink = testlog::MemorySink;
using testlog::installMemorySink;

inline vlywallet::core::database::SqlDatabaseConfig
configIn(const QString &folder, const QString &name = QStringLiteral("vlywallet.db"))
{
    vlywallet::core::database::SqlDatabaseConfig config;
    config.SetDatabasePath(folder);
    config.name = name;
    return config;
}

/// Runs one statement on the file through a connection of its own and returns every row; `ok`
/// tells whether it ran.
inline QList<QVariantList> rawQuery(const QString &file, const QString &sql, bool *ok = nullptr,
                                    const QVariantList &values = {})
{
    static const QString kName = QStringLiteral("test-raw");
    QList<QVariantList> rows;
    bool success = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        database.setDatabaseName(file);
        if (database.open()) {
            QSqlQuery query(database);
            success = query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            success = success && query.exec();
            while (success && query.next()) {
                QVariantList row;
                for (int column = 0; column < query.record().count(); ++column)
                    row << query.value(column);
                rows << row;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(kName);
    if (ok)
        *ok = success;
    return rows;
}

inline QString fileOf(const vlywallet::core::database::SqlDatabaseConfig &config)
{
    return config.path + QLatin1Char('/') + config.name;
}

} // namespace cachetest

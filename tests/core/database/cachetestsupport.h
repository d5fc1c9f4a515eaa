#pragma once

// Helpers shared by the cache tests: a log sink that keeps lines in memory, and SQL run through
// a plain QtSql connection of the test's own (fixtures/database), removed again before any
// cache call.

#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"
#include "fixtures/database/rawquery.h"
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
using testdb::rawQuery;
using testlog::installMemorySink;

inline vlywallet::core::database::SqlDatabaseConfig
configIn(const QString &folder, const QString &name = QStringLiteral("vlywallet.db"))
{
    vlywallet::core::database::SqlDatabaseConfig config;
    config.SetDatabasePath(folder);
    config.name = name;
    return config;
}

inline QString fileOf(const vlywallet::core::database::SqlDatabaseConfig &config)
{
    return config.path + QLatin1Char('/') + config.name;
}

} // namespace cachetest

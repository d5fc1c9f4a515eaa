#pragma once

// Helpers shared by the cache tests: a log sink that keeps lines in memory, and SQL run through
// a plain QtSql connection of the test's own, removed again before any cache call.

#include "common/log/logger.h"
#include "common/log/logsink.h"
#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cachetest {

/// Collects the log lines that reach the logger.
class MemorySink final : public vlywallet::log::LogSink
{
public:
    void write(const std::string &line) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(QString::fromStdString(line));
    }

    QStringList lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return QStringList(m_lines.begin(), m_lines.end());
    }

    /// Lines at error severity that contain the text.
    int errorsContaining(const QString &text) const
    {
        int count = 0;
        for (const QString &line : lines())
            count += (line.contains(QLatin1String(" ERROR ")) && line.contains(text)) ? 1 : 0;
        return count;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<QString> m_lines;
};

inline std::shared_ptr<MemorySink> installMemorySink()
{
    auto sink = std::make_shared<MemorySink>();
    vlywallet::log::Logger::instance().removeAllSinks();
    vlywallet::log::Logger::instance().addSink(sink);
    return sink;
}

inline vlywallet::core::database::SqlDatabaseConfig configIn(
    const QString &folder, const QString &name = QStringLiteral("vlywallet.db"))
{
    vlywallet::core::database::SqlDatabaseConfig config;
    config.SetDatabasePath(folder);
    config.name = name;
    return config;
}

/// Runs one statement on the file through a connection of its own and returns every row; `ok`
/// tells whether it ran.
inline QList<QVariantList> rawQuery(
    const QString &file, const QString &sql, bool *ok = nullptr, const QVariantList &values = {})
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

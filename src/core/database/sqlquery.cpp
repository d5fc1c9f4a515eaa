/*
 * Adds logging to QtSql's query steps: on failure each one writes the driver's native code and the
 * error text, then returns false for the caller to act on.
 */
#include "sqlquery.h"

#include "common/log/log.h"

#include <QSqlError>

namespace vlywallet::core::database {

SqlQuery::SqlQuery(const QSqlDatabase &database)
    : QSqlQuery(database)
{
}

SqlQuery::SqlQuery(const QString &sql, const QSqlDatabase &database)
    : QSqlQuery(sql, database)
{
}

bool SqlQuery::Prepare(const QString &sql)
{
    if (prepare(sql))
        return true;
    LOGE << "Prepare query error: code " << lastError().nativeErrorCode() << " - " << lastError().text();
    return false;
}

bool SqlQuery::Exec()
{
    if (exec())
        return true;
    LOGE << "Exec query error: code " << lastError().nativeErrorCode() << " - " << lastError().text();
    return false;
}

bool SqlQuery::ReadToTheEnd()
{
    // next() gives false both after the last row and on an error, so lastError() has to tell the
    // two apart.
    if (!lastError().isValid())
        return true;
    LOGE << "Read query error: code " << lastError().nativeErrorCode() << " - " << lastError().text();
    return false;
}

} // namespace vlywallet::core::database

#pragma once

#include <QSqlQuery>
#include <QString>

namespace vlywallet::core::database {

class SqlDatabase;

/// A QtSql query whose prepare and execute steps log their failures at error severity.
class SqlQuery : public QSqlQuery
{
public:
    SqlQuery(const SqlQuery &other) = default;
    SqlQuery &operator=(const SqlQuery &other) = default;
    ~SqlQuery() = default;

    bool Prepare(const QString &sql);
    /// Runs the prepared statement with the values bound so far.
    bool Exec();
    /// After a loop over `next()`: true when the rows ended, false (and the error logged) when
    /// reading failed partway, so that a partial list is never taken for the whole.
    bool ReadToTheEnd();

private:
    friend class SqlDatabase;
    explicit SqlQuery(const QSqlDatabase &database);
    SqlQuery(const QString &sql, const QSqlDatabase &database);
};

} // namespace vlywallet::core::database

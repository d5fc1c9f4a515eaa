#include "sqldatabase.h"

#include "common/log/log.h"
#include "common/privatefile.h"
#include "sqlprecondition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

namespace vlywallet::core::database {

SqlDatabaseConfig SqlDatabase::database_config_;
// Guards the writes in SetDatabaseConfig and the read in the constructor. Open and
// GetDatabaseConfig read without it, which is why the configuration must not change once threads
// use it.
std::mutex SqlDatabase::config_mutex_;
// Separate for each thread because a QtSql connection may be used only by the thread that created
// it.
thread_local std::unique_ptr<SqlDatabase> SqlDatabase::instance_;

namespace {

// Whether the application object will remove the main thread's instance when it goes.
bool g_removalAtApplicationEnd = false;

void removeAtApplicationEnd()
{
    // Cleared first, so that an instance made under a later application object registers the
    // routine again.
    g_removalAtApplicationEnd = false;
    SqlDatabase::Remove();
}

} // namespace

SqlDatabase *SqlDatabase::Instance()
{
    VLY_SQL_REQUIRE(QCoreApplication::instance() != nullptr);
    if (!instance_) {
        instance_.reset(new SqlDatabase());
        // The main thread's thread-local instance would otherwise live until the process exits,
        // after the application object, and its removal would stop the process there.
        // Application post-routines run on the main thread while the application still exists.
        if (QThread::currentThread() == QCoreApplication::instance()->thread()
            && !g_removalAtApplicationEnd) {
            // The main thread's instance can be removed and remade many times; the flag keeps the
            // routine from being registered each time.
            g_removalAtApplicationEnd = true;
            qAddPostRoutine(removeAtApplicationEnd);
        }
    }
    return instance_.get();
}

void SqlDatabase::Remove()
{
    VLY_SQL_REQUIRE(QCoreApplication::instance() != nullptr);
    // Does nothing when the thread has no instance; otherwise the destructor runs here, on the
    // thread that owns the connection.
    instance_.reset();
}

void SqlDatabase::SetDatabaseConfig(const SqlDatabaseConfig &config)
{
    const std::lock_guard<std::mutex> lock(config_mutex_);
    database_config_.type = config.type;
    database_config_.name = config.name;
    database_config_.path = config.path;
}

SqlDatabaseConfig SqlDatabase::GetDatabaseConfig()
{
    return database_config_;
}

SqlDatabase::SqlDatabase()
{
    const std::lock_guard<std::mutex> lock(config_mutex_);
    VLY_SQL_REQUIRE(QCoreApplication::instance() != nullptr);
    // The name must be free, since QtSql replaces an existing connection when another is added
    // under its name.
    VLY_SQL_REQUIRE(!QSqlDatabase::contains(GetConnectionName()));
    m_database = std::make_unique<QSqlDatabase>(
        QSqlDatabase::addDatabase(database_config_.type, GetConnectionName()));
    // The connection is invalid when QtSql has no driver for the configured type. The file is not
    // touched until Open.
    VLY_SQL_REQUIRE(IsValid());
    CheckFeatures();
}

SqlDatabase::~SqlDatabase()
{
    VLY_SQL_REQUIRE(QCoreApplication::instance() != nullptr);
    const QString connection = GetConnectionName();
    VLY_SQL_REQUIRE(QSqlDatabase::contains(connection));
    m_database->close();
    // QtSql removes a connection cleanly only once no handle to it is left.
    m_database.reset();
    QSqlDatabase::removeDatabase(connection);
}

QString SqlDatabase::GetConnectionName() const
{
    // Ids are unique among running threads, but the system may reuse one after its thread ends, so
    // a connection has to be removed before then. The destructor finds the same name only on the
    // creating thread.
    return QString::number(static_cast<quint64>(reinterpret_cast<quintptr>(QThread::currentThreadId())), 10);
}

bool SqlDatabase::IsValid() const
{
    return m_database && m_database->isValid();
}

bool SqlDatabase::IsOpen() const
{
    return IsValid() && m_database->isOpen();
}

bool SqlDatabase::Open()
{
    if (!IsValid())
        return false;
    if (m_database->isOpen())
        return true;

    const QString path = database_config_.path;
    const QString name = database_config_.name;
    // Asked before mkpath, which also succeeds for a folder that exists. Only a newly made folder
    // gets its rights set; an existing one keeps its own.
    const bool folderExisted = !path.isEmpty() && QDir(path).exists();
    if (!QDir().mkpath(path)) {
        LOGE << "Database open failed: path to database not created.";
        return false;
    }
    if (!folderExisted) {
        // The data folder holds the wallet's history: readable by its owner only, as start-up
        // makes it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString fileName = QDir::fromNativeSeparators(path + QDir::separator() + name);
    // SQLite makes the file 0644, and its -wal and -shm files take the file's rights: made
    // owner-only first, all three stay so.
    KeepFileOwnerOnly(fileName, true);
    KeepFileOwnerOnly(fileName + QStringLiteral("-wal"), false);
    KeepFileOwnerOnly(fileName + QStringLiteral("-shm"), false);
    m_database->setDatabaseName(fileName);
    if (!m_database->open()) {
        LOGE << "Database open failed (" << fileName << "): " << m_database->lastError().text();
        return false;
    }
    if (!SetDatabasePragmas()) {
        m_database->close();
        return false;
    }
    return true;
}

void SqlDatabase::Close()
{
    VLY_SQL_REQUIRE(IsValid());
    m_database->close();
}

SqlQuery SqlDatabase::CreateQuery() const
{
    VLY_SQL_REQUIRE(IsValid() && IsOpen());
    return SqlQuery(*m_database);
}

SqlQuery SqlDatabase::CreateQuery(const QString &sql) const
{
    VLY_SQL_REQUIRE(IsValid() && IsOpen());
    return SqlQuery(sql, *m_database);
}

QSqlDatabase &SqlDatabase::GetDatabase()
{
    // Needs only a valid connection, not an open one, unlike CreateQuery.
    VLY_SQL_REQUIRE(IsValid());
    return *m_database;
}

const QSqlDatabase &SqlDatabase::GetDatabase() const
{
    VLY_SQL_REQUIRE(IsValid());
    return *m_database;
}

bool SqlDatabase::Transaction()
{
    // An invalid connection gives false without a log entry, because Logged is then not called.
    // The same holds for Commit and Rollback.
    return IsValid() && Logged(m_database->transaction(), "Transaction failed! ");
}

bool SqlDatabase::Commit()
{
    return IsValid() && Logged(m_database->commit(), "Commit failed! ");
}

bool SqlDatabase::Rollback()
{
    return IsValid() && Logged(m_database->rollback(), "Rollback failed! ");
}

// Receives the outcome of a step that has already run, so lastError still describes that step.
bool SqlDatabase::Logged(bool succeeded, const char *failure) const
{
    if (!succeeded) {
        LOGE << failure << m_database->lastError().text();
    }
    return succeeded;
}

void SqlDatabase::CheckFeatures() const
{
    // Driver features can be asked before the file is open, so an unsuitable driver is found at
    // construction.
    const QSqlDriver *driver = m_database->driver();
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::Transactions));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::BLOB));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::Unicode));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::PreparedQueries));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::NamedPlaceholders));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::PositionalPlaceholders));
    VLY_SQL_REQUIRE(driver->hasFeature(QSqlDriver::SimpleLocking));
}

bool SqlDatabase::SetDatabasePragmas()
{
    if (!IsValid())
        return false;
    // CreateQuery requires an open connection, so this method runs only after open has succeeded.
    SqlQuery query = CreateQuery();
    // SQLite stores WAL mode in the database file, but the synchronous setting below belongs to
    // the connection and must be set on every open.
    if (!query.Prepare(QStringLiteral("PRAGMA journal_mode = WAL;")) || !query.Exec())
        return false;
    query.clear();
    return query.Prepare(QStringLiteral("PRAGMA synchronous = FULL;")) && query.Exec();
}

} // namespace vlywallet::core::database

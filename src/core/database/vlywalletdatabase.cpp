/*
 * Reads and writes the five cache tables in short, self-contained operations. A data method hands
 * its statements as a lambda to inOperation or inTransaction, which take the process-wide lock,
 * open the thread's connection and supply one query. The lambda reuses that query for one
 * statement after another, mostly through run(), and its result becomes the method's result. Since
 * a new statement drops the rows of the one before, rows are copied out before the next statement
 * runs. CreateDatabase must have made the tables before the data methods can work, and like
 * RemoveDatabase it demands that no operation is running.
 */
#include "vlywalletdatabase.h"

#include "cardpicture.h"
#include "common/log/log.h"
#include "config/storesettings.h"
#include "core/keygenerator.h"
#include "core/records/transactionrow.h"
#include "sqlprecondition.h"
#include "sqlscopedconnection.h"
#include "sqlscopedlock.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QVariant>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace vlywallet::core::database {

namespace tv = electrum::transaction_verbose;
using electrum::btc_transaction_history::BtcTransactionHistoryElement;
using electrum::btc_utxo::BtcUtxoElement;

// The declared types decide SQLite's column affinity (STRING is numeric), which files already
// written rely on: keep these texts exactly as they are.
const char *const VlyWalletDatabase::kSchemas[5] = {
    "CREATE TABLE IF NOT EXISTS address_history(address STRING NOT NULL, PRIMARY KEY(address));",
    "CREATE TABLE IF NOT EXISTS transactions (txhash\tSTRING NOT NULL UNIQUE,height\tINTEGER,json\tSTRING,"
    "PRIMARY KEY(txhash));",
    "CREATE TABLE IF NOT EXISTS assets (name\tSTRING,qty\tINT,datetime INT,`from` STRING,issuetxid STRING,"
    "picture\tBLOB,store_url STRING,PRIMARY KEY(name));",
    "CREATE TABLE IF NOT EXISTS transactions_history (txhash\tSTRING NOT NULL UNIQUE,height\tINTEGER,"
    "fee\tINTEGER,PRIMARY KEY(txhash));",
    "CREATE TABLE IF NOT EXISTS utxo (txhash\tSTRING NOT NULL,"
    "txpos\tINTEGER,height\tINTEGER,value\tINTEGER);",
};

namespace {

using Bindings = std::initializer_list<std::pair<const char *, QVariant>>;

/// Prepares the statement anew, binds the values and runs it.
bool run(SqlQuery &query, const char *sql, Bindings bindings = {})
{
    // Preparing again discards the previous statement and its rows, so the caller must already
    // have taken what it needs from the query.
    if (!query.Prepare(QString::fromLatin1(sql)))
        return false;
    // Values are bound by name, so the order of the pairs is free, but each name must match a
    // placeholder in the statement, colon included.
    for (const auto &[placeholder, value] : bindings)
        query.bindValue(QLatin1String(placeholder), value);
    return query.Exec();
}

QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

QString databaseFile(const SqlDatabaseConfig &config)
{
    // On Windows, folder "C:/data" and name "cache.db" join to "C:/data\cache.db", which the
    // conversion turns into "C:/data/cache.db".
    return QDir::fromNativeSeparators(config.path + QDir::separator() + config.name);
}

SqlDatabaseConfig configOrCurrent(const std::optional<SqlDatabaseConfig> &config)
{
    // Without a config of its own, the caller means the one installed in SqlDatabase.
    return config ? *config : SqlDatabase::GetDatabaseConfig();
}

bool assetExists(SqlQuery &query, const QString &name)
{
    // False covers a failed statement as well as an absent name; callers give up in both cases.
    return run(query, "SELECT 1 FROM assets WHERE name = :name LIMIT 1;", {{":name", name}}) && query.next();
}

/// Reads a stored verbose transaction; the reason of a failure is logged.
bool parseTransaction(const QString &text, tv::TransactionVerbose &tx)
{
    try {
        // The assignment comes after parsing and conversion, so tx keeps its old value when either
        // of them throws.
        tx = nlohmann::json::parse(text.toStdString()).get<tv::TransactionVerbose>();
        return true;
    } catch (const std::exception &error) {
        LOGE << "Stored transaction cannot be read: " << error.what();
        return false;
    }
}

/// The wallet's address, the sender of rows that name none; empty while no key is held.
QString ownAddress()
{
    try {
        return QString::fromStdString(KeyGenerator::Instance().GetAddress());
    } catch (const std::exception &) {
        return {};
    }
}

/// The frame of every data operation: the scoped connection, one query, and `failure` when the
/// connection did not open. The query ends before the connection does.
template <typename Result, typename Body> Result inOperation(Result failure, Body &&body)
{
    SqlScopedConnection connection;
    if (!connection.IsOpen())
        return failure;
    SqlQuery query = connection.GetDatabase()->CreateQuery();
    // The body must not start another operation. The recursive lock would let the same thread in,
    // and the inner scope would then call Close and Remove on the thread's connection while this
    // query still uses it.
    return body(query);
}

/// The frame of a data operation whose statements stand or fall together: as inOperation, inside
/// one transaction. A `failure` result of the body, or a commit that does not go through, rolls
/// it all back.
template <typename Result, typename Body> Result inTransaction(Result failure, Body &&body)
{
    SqlScopedConnection connection;
    if (!connection.IsOpen())
        return failure;
    SqlDatabase *database = connection.GetDatabase();
    // Nothing has been written when the transaction cannot begin, so there is nothing to roll
    // back.
    if (!database->Transaction())
        return failure;
    SqlQuery query = database->CreateQuery();
    Result result = body(query);
    // A statement still open would keep the commit from going through.
    query.clear();
    // A false or nullopt result skips the commit and goes straight to the rollback. An optional
    // that holds an empty list counts as success and is committed.
    if (!result || !database->Commit()) {
        database->Rollback();
        return failure;
    }
    return result;
}

std::int64_t maxHeight(const char *sql)
{
    return inOperation<std::int64_t>(0, [&](SqlQuery &query) -> std::int64_t {
        // MAX over an empty table still gives one row, holding NULL, which toLongLong() turns into
        // 0. A result of 0 therefore does not tell an empty table from a failure or from a table
        // whose greatest height is 0.
        if (!run(query, sql) || !query.next())
            return 0;
        return query.value(0).toLongLong();
    });
}

void requireNoOperationRunning()
{
    // Both checks end the process when they fail. The first also trips when the calling thread is
    // itself inside an operation. The calling thread's own connection is then removed, so that a
    // name still listed afterwards belongs to some other user of QtSql connections in the process.
    VLY_SQL_REQUIRE(!SqlScopedLock::IsLocked());
    SqlDatabase::Remove();
    VLY_SQL_REQUIRE(QSqlDatabase::connectionNames().isEmpty());
}

} // namespace

// Works in two passes: the first walks the stored names and updates or deletes each row, the
// second inserts the names that were not stored. With A and B stored and a list of B and C, A is
// deleted, B updated and C inserted. An empty list empties the table.
bool VlyWalletDatabase::UpdateAssets(const QList<Structs::Asset> &assets)
{
    return inOperation(false, [&](SqlQuery &query) {
        if (!run(query, "SELECT name FROM assets"))
            return false;
        QStringList storedNames;
        // All names are copied before the first write, because run() reuses this query and would
        // cut the loop short.
        while (query.next())
            storedNames << query.value(0).toString();
        // Names missing from a failed read would come back as inserts that clash with the rows.
        if (!query.ReadToTheEnd())
            return false;

        for (const QString &stored : storedNames) {
            const auto match = std::find_if(assets.cbegin(), assets.cend(), [&](const Structs::Asset &asset) {
                return asset.name == stored;
            });
            // Only quantity and time are written for a known name. Replacing the whole row instead
            // would lose its picture and store URL, which the list does not supply here.
            const bool ok = match != assets.cend()
                ? run(query, "UPDATE assets SET qty = :qty, datetime = :datetime WHERE name = :name;",
                      {{":name", match->name},
                       {":qty", qint64(match->qty)},
                       {":datetime", qint64(match->datetime.toSecsSinceEpoch())}})
                : run(query, "DELETE FROM assets WHERE name = :name;", {{":name", stored}});
            if (!ok)
                return false;
        }

        // storedNames is not extended during this pass, so a new name must occur only once in the
        // list: a second insert would break the primary key. The columns left out, picture and
        // store_url, start as NULL.
        for (const Structs::Asset &asset : assets) {
            if (storedNames.contains(asset.name))
                continue;
            if (!run(query,
                     "INSERT INTO assets (name, qty, datetime, 'from', issuetxid) "
                     "VALUES (:name, :qty, :datetime, :from, :issuetxid);",
                     {{":name", asset.name},
                      {":qty", qint64(asset.qty)},
                      {":datetime", qint64(asset.datetime.toSecsSinceEpoch())},
                      {":from", asset.from},
                      {":issuetxid", asset.issuetxid}}))
                return false;
        }
        return true;
    });
}

bool VlyWalletDatabase::UpdateAssetImage(const QString &name, const QByteArray &picture)
{
    // A picture that could never be shown is not kept: stored, it would be decoded again at
    // every start.
    if (const QString refusal = CardPicture::Refusal(picture); !refusal.isEmpty()) {
        LOGW << "Card picture of " << name << " not stored: " << refusal;
        return false;
    }
    // The picture has been checked before this point, so a refused one never takes the lock or
    // opens a connection.
    return inOperation(false, [&](SqlQuery &query) {
        // An UPDATE that matches no row still succeeds in SQL, so an unknown name has to be found
        // by a query of its own.
        if (!assetExists(query, name))
            return false;
        return run(query, "UPDATE assets SET picture = :picture WHERE name = :name;",
                   {{":name", name}, {":picture", picture}});
    });
}

bool VlyWalletDatabase::UpdateAssetStoreUrl(const QString &name, const std::int64_t &cardId)
{
    return inOperation(false, [&](SqlQuery &query) {
        if (!assetExists(query, name))
            return false;
        // The finished address is stored rather than the card id, so a later change of the host
        // leaves rows already written as they are. FullyEncoded keeps the text percent-encoded.
        const QString url = config::StoreSettings::CardStoreUrl(cardId).toString(QUrl::FullyEncoded);
        return run(query, "UPDATE assets SET store_url = :store_url WHERE name = :name;",
                   {{":name", name}, {":store_url", url}});
    });
}

bool VlyWalletDatabase::UpdateUtxos(const std::vector<BtcUtxoElement> &utxos)
{
    return inOperation(false, [&](SqlQuery &query) {
        // The old rows go first because the table has no key by which a new output could replace
        // its stored row. An empty list leaves the table empty.
        if (!run(query, "DELETE FROM utxo;"))
            return false;
        for (const BtcUtxoElement &utxo : utxos) {
            if (!run(query,
                     "INSERT INTO utxo (txhash, txpos, height, value) VALUES (:txhash, :txpos, :height, "
                     ":value);",
                     {{":txhash", utf8(utxo.tx_hash)},
                      {":txpos", qint64(utxo.tx_pos)},
                      {":height", qint64(utxo.height)},
                      {":value", qint64(utxo.value)}}))
                return false;
        }
        return true;
    });
}

bool VlyWalletDatabase::GetUtxos(std::vector<BtcUtxoElement> &utxos)
{
    return inOperation(false, [&](SqlQuery &query) {
        if (!run(query, "SELECT * FROM utxo;"))
            return false;
        // The indexes follow the column order of the utxo statement in kSchemas: txhash, txpos,
        // height, value. A column added anywhere but at the end would shift them, as the query
        // selects "*".
        while (query.next()) {
            BtcUtxoElement utxo;
            utxo.tx_hash = query.value(0).toString().toStdString();
            utxo.tx_pos = query.value(1).toLongLong();
            utxo.height = query.value(2).toLongLong();
            utxo.value = query.value(3).toLongLong();
            utxos.push_back(std::move(utxo));
        }
        return query.ReadToTheEnd();
    });
}

bool VlyWalletDatabase::GetAssetImageByName(const QString &name, QImage &image, const QSize &requested)
{
    QByteArray bytes;
    // The result says whether a picture is stored, not whether it could be decoded. A zero-length
    // blob gives true and leaves image as the caller passed it.
    const bool stored = inOperation(false, [&](SqlQuery &query) {
        if (!run(query, "SELECT picture FROM assets WHERE name = :name;", {{":name", name}}) || !query.next())
            return false;
        // QtSql gives SQL NULL as a null text and a zero-length blob as a null byte array: only the
        // former means no picture.
        const QVariant picture = query.value(0);
        if (picture.isNull() && picture.userType() != QMetaType::QByteArray)
            return false;
        bytes = picture.toByteArray();
        return true;
    });
    // Decoded after the cache lock is released: the other threads need not wait for it.
    if (stored && !bytes.isEmpty())
        image = CardPicture::Decode(bytes, requested);
    return stored;
}

bool VlyWalletDatabase::GetAssetNamesWithImage(QSet<QString> &names)
{
    // For a NULL picture length() is NULL, and the comparison with it is not true, so the one
    // condition leaves out both missing and empty pictures.
    return inOperation(false, [&](SqlQuery &query) {
        // length() of a blob is read from the row's header; the picture itself stays on disk.
        if (!run(query, "SELECT name FROM assets WHERE length(picture) > 0;"))
            return false;
        while (query.next())
            names.insert(query.value(0).toString());
        return query.ReadToTheEnd();
    });
}

bool VlyWalletDatabase::UpdateCompactHistory(const std::vector<BtcTransactionHistoryElement> &history)
{
    return inOperation(false, [&](SqlQuery &query) {
        // Entries are only added or changed here. Rows that the history does not mention stay, and
        // taking them out is the work of RemoveTransactionsNotListed. An empty history succeeds
        // without a statement.
        for (const BtcTransactionHistoryElement &entry : history) {
            const QString txhash = utf8(entry.tx_hash);
            if (!run(query, "SELECT txhash FROM transactions_history WHERE txhash = :txhash;",
                     {{":txhash", txhash}}))
                return false;
            // Taken before the next run() drops the result of the SELECT; it decides between
            // UPDATE and INSERT.
            const bool stored = query.next();
            // A stored 0 can mean a missing fee as well as a fee of zero, and an entry without a
            // fee also overwrites a fee stored earlier.
            const QVariant fee = entry.fee ? QVariant(quint64(*entry.fee)) : QVariant(int(0));
            // Bindings is an initializer_list, which does not own its values: they live as long as
            // this local variable, so it may be passed down to run() but not returned or kept.
            const Bindings bindings {{":txhash", txhash}, {":height", qint64(entry.height)}, {":fee", fee}};
            const bool ok = stored
                ? run(query,
                      "UPDATE transactions_history SET height = :height, fee = :fee WHERE txhash = :txhash;",
                      bindings)
                : run(
                    query,
                    "INSERT INTO transactions_history (txhash, height, fee) VALUES (:txhash, :height, :fee);",
                    bindings);
            if (!ok)
                return false;
        }
        return true;
    });
}

bool VlyWalletDatabase::UpdateVerboseHistory(const tv::TransactionVerbose &tx, std::int64_t height)
{
    if (!tx.txid)
        return false;
    std::string json;
    try {
        // The text is made before the operation starts, so the lock is not held meanwhile and a
        // failure here leaves the table untouched.
        json = nlohmann::json(tx).dump();
    } catch (const std::exception &error) {
        // Only text that is not UTF-8 cannot be written.
        LOGE << "Transaction " << *tx.txid << " not stored: " << error.what();
        return false;
    }

    return inOperation(false, [&](SqlQuery &query) {
        const QString txhash = utf8(*tx.txid);
        if (!run(query, "SELECT txhash FROM transactions WHERE txhash = :txhash;", {{":txhash", txhash}}))
            return false;
        // As in UpdateCompactHistory, the answer must be read before the query is reused for the
        // write.
        const bool stored = query.next();
        const Bindings bindings {{":txhash", txhash}, {":height", qint64(height)}, {":json", utf8(json)}};
        return stored
            ? run(query, "UPDATE transactions SET height = :height, json = :json WHERE txhash = :txhash;",
                  bindings)
            : run(query, "INSERT INTO transactions (txhash, height, json) VALUES (:txhash, :height, :json);",
                  bindings);
    });
}

bool VlyWalletDatabase::GetAllAssets(QSharedPointer<QList<Structs::Asset>> assets, AssetPictures pictures)
{
    // Pictures are decoded inside the loop, with the lock held, so Skip also shortens the wait of
    // other threads.
    return inOperation(false, [&](SqlQuery &query) {
        // Without decoding, the pictures are not read at all: they are the bulk of the table.
        const bool decode = pictures == AssetPictures::Decode;
        if (!run(query,
                 decode ? "SELECT name, qty, datetime, `from`, issuetxid, picture FROM assets"
                        : "SELECT name, qty, datetime, `from`, issuetxid FROM assets"))
            return false;
        while (query.next()) {
            // The constructor takes the quantity before the name, so the column indexes are out of
            // order here. Column 5 exists only in the statement with the picture, and is read only
            // when decode is set. The time is stored as whole seconds since the epoch and shown in
            // local time.
            assets->append(
                Structs::Asset(query.value(1).toLongLong(), query.value(0).toString(),
                               query.value(3).toString(), query.value(4).toString(),
                               QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::LocalTime),
                               decode ? CardPicture::Decode(query.value(5).toByteArray()) : QImage()));
        }
        return query.ReadToTheEnd();
    });
}

bool VlyWalletDatabase::GetAllTransactions(QSharedPointer<QList<Data::Transaction>> transactions)
{
    // Asked before the lock is taken: it may have to compute the address once.
    const QString address = ownAddress();

    return inOperation(false, [&](SqlQuery &query) {
        if (!run(query, "SELECT json FROM transactions"))
            return false;
        while (query.next()) {
            // A fresh record for each row keeps fields of the previous transaction from showing
            // through where this one has none.
            tv::TransactionVerbose tx;
            if (!parseTransaction(query.value(0).toString(), tx))
                return false;
            transactions->append(Data::MakeTransactionRow(tx, address));
        }
        return query.ReadToTheEnd();
    });
}

bool VlyWalletDatabase::GetVerboseTransaction(const std::string &txid, tv::TransactionVerbose &tx,
                                              std::int64_t &height)
{
    return inOperation(false, [&](SqlQuery &query) {
        if (!run(query, "SELECT txhash, height, json FROM transactions WHERE txhash = :txhash;",
                 {{":txhash", QString::fromUtf8(txid.data(), int(txid.size()))}})
            || !query.next())
            return false;
        // Read into a local record first; the caller's tx and height are assigned only once
        // nothing can fail any more.
        tv::TransactionVerbose stored;
        if (!parseTransaction(query.value(2).toString(), stored))
            return false;
        tx = std::move(stored);
        height = query.value(1).toLongLong();
        return true;
    });
}

std::int64_t VlyWalletDatabase::GetCompactHistoryMaxHeight()
{
    return maxHeight("SELECT MAX(height) FROM transactions_history");
}

std::int64_t VlyWalletDatabase::GetVerboseHistoryMaxHeight()
{
    return maxHeight("SELECT MAX(height) FROM transactions");
}

std::optional<std::vector<std::string>>
VlyWalletDatabase::RemoveTransactionsNotListed(std::int64_t fromHeight,
                                               const std::vector<std::string> &listed)
{
    using Removed = std::optional<std::vector<std::string>>;
    // With fromHeight 100, rows a at 90, b at 100, c at 120 and d at 0, and only b listed, the
    // query finds b, c and d. Then c and d are deleted, b is kept because it is listed, and a is
    // kept because it lies below the height.
    return inTransaction<Removed>(std::nullopt, [&](SqlQuery &query) -> Removed {
        // UNION gives a hash found in both tables once. A match in either table is enough to make
        // it a candidate, even if the other table holds it at a different height or not at all.
        if (!run(query,
                 "SELECT txhash FROM transactions_history WHERE height >= :compact OR height <= 0 "
                 "UNION SELECT txhash FROM transactions WHERE height >= :verbose OR height <= 0;",
                 {{":compact", qint64(fromHeight)}, {":verbose", qint64(fromHeight)}}))
            return std::nullopt;
        // A set keeps each lookup short when both the list and the candidates are long.
        const std::set<std::string> kept(listed.begin(), listed.end());
        std::vector<std::string> removed;
        while (query.next()) {
            std::string txhash = query.value(0).toString().toStdString();
            if (kept.count(txhash) == 0)
                removed.push_back(std::move(txhash));
        }
        // The deletes wait until the loop over the rows is over, since they reuse its query.
        // Deleting a hash that one of the tables lacks is no error, so both statements run for
        // each id.
        for (const std::string &txhash : removed) {
            const Bindings bindings {{":txhash", utf8(txhash)}};
            if (!run(query, "DELETE FROM transactions_history WHERE txhash = :txhash;", bindings)
                || !run(query, "DELETE FROM transactions WHERE txhash = :txhash;", bindings))
                return std::nullopt;
        }
        // An empty list means success with nothing to delete; only nullopt reports a failure.
        return removed;
    });
}

bool VlyWalletDatabase::CreateDatabase(const std::optional<SqlDatabaseConfig> &config)
{
    requireNoOperationRunning();
    // The config is installed before Instance() is asked to open, so that the open below and the
    // schema operation after it use the new location.
    if (config)
        SqlDatabase::SetDatabaseConfig(*config);
    if (!SqlDatabase::Instance()->Open())
        return false;
    // This first open only shows that the database can be opened. It is closed again because
    // CreateDatabaseSchemas opens its own connection under the lock.
    SqlDatabase::Instance()->Close();
    return CreateDatabaseSchemas();
}

bool VlyWalletDatabase::CreateDatabaseSchemas()
{
    return inTransaction(false, [](SqlQuery &query) {
        // Each statement says IF NOT EXISTS, so running them on an existing file keeps its tables
        // and rows. For the same reason, a changed text in kSchemas has no effect on a table that
        // is already there.
        for (const char *schema : kSchemas) {
            query.clear();
            if (!query.Prepare(QString::fromLatin1(schema)) || !query.Exec())
                return false;
        }
        return true;
    });
}

bool VlyWalletDatabase::RemoveDatabase(const std::optional<SqlDatabaseConfig> &config)
{
    // Comes before the files are touched, so that none is deleted under a connection still in use.
    requireNoOperationRunning();
    const QString file = databaseFile(configOrCurrent(config));
    // A write-ahead log left by a crash would bring the old rows back into a new file of the
    // same name, so it goes with the file.
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    // Only this result counts: the two side files are often absent, and failing to remove them is
    // not reported. A database file that does not exist gives false too.
    return QFile::remove(file);
}

bool VlyWalletDatabase::CheckDatabaseExists(const std::optional<SqlDatabaseConfig> &config)
{
    // Looks for the file alone, without opening it, so true says nothing about its tables.
    return QFile::exists(databaseFile(configOrCurrent(config)));
}

bool VlyWalletDatabase::TryExec(SqlQuery &query, SqlDatabase &database)
{
    if (!query.Exec())
        return false;
    // The caller must have begun a transaction on this database and prepared the query. The
    // rollback below covers a failed commit; after a failed Exec() the transaction is still open
    // and the caller has to end it.
    if (database.Commit())
        return true;
    database.Rollback();
    return false;
}

} // namespace vlywallet::core::database

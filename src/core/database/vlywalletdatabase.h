#pragma once

#include "core/records/asset.h"
#include "core/records/transaction.h"
#include "electrum/records/btctransactionhistoryelement.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/records/transactionverbose.h"
#include "sqldatabase.h"
#include "sqldatabaseconfig.h"
#include "sqlquery.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlywallet::core::database {

/// Every statement of the wallet cache. Each operation runs in its own SqlScopedConnection, so it
/// is atomic towards the other operations of the process and may be called from any thread. Every
/// failure gives false (0 for the heights) and is logged at error severity; nothing throws.
class VlyWalletDatabase
{
public:
    VlyWalletDatabase() = delete;

    /// Makes table assets match the list: stored names keep their picture, store URL, sender and
    /// issue id; names missing from the list are deleted; new names are added without picture.
    static bool UpdateAssets(const QList<Structs::Asset> &assets);
    /// False when the asset is not stored, and for a picture that CardPicture::Refusal refuses
    /// (logged; nothing is written).
    static bool UpdateAssetImage(const QString &name, const QByteArray &picture);
    /// Stores the card's page on the game's web store; false when the asset is not stored.
    static bool UpdateAssetStoreUrl(const QString &name, const std::int64_t &cardId);
    /// Replaces table utxo.
    static bool UpdateUtxos(const std::vector<electrum::btc_utxo::BtcUtxoElement> &utxos);
    /// Appends every stored unspent output.
    static bool GetUtxos(std::vector<electrum::btc_utxo::BtcUtxoElement> &utxos);
    /// False for an unknown name or a NULL picture; undecodable bytes, and a picture beyond the
    /// limits of CardPicture (never decoded), give a null image. With `requested`, the picture
    /// is decoded fitted inside that size (see CardPicture::Decode).
    static bool GetAssetImageByName(const QString &name, QImage &image, const QSize &requested = QSize());
    /// Adds the name of every asset that has a picture stored (not empty); reads no picture.
    static bool GetAssetNamesWithImage(QSet<QString> &names);
    /// Inserts or updates each entry; an entry without fee stores 0.
    static bool UpdateCompactHistory(
        const std::vector<electrum::btc_transaction_history::BtcTransactionHistoryElement> &history);
    /// Inserts or replaces one transaction under its txid; false without txid.
    static bool UpdateVerboseHistory(const electrum::transaction_verbose::TransactionVerbose &tx,
                                     std::int64_t height);
    /// Whether `GetAllAssets` decodes the stored pictures into the records.
    enum class AssetPictures { Decode, Skip };
    /// Appends every stored asset with its decoded picture (or none, with `Skip`: a decoded card
    /// picture takes about 0.8 MB, and the screens read them one by one through the provider).
    static bool GetAllAssets(QSharedPointer<QList<Structs::Asset>> assets,
                             AssetPictures pictures = AssetPictures::Decode);
    /// Appends one row of the transaction list per stored transaction, with the wallet's address
    /// as the sender where a transaction names none (empty while no key is held). False when a
    /// stored text cannot be read; rows appended before it stay in the list. Main thread only, as
    /// the key generator computes the address there.
    static bool GetAllTransactions(QSharedPointer<QList<Data::Transaction>> transactions);
    /// False, with both outputs untouched, when the transaction is unknown or its text unreadable.
    static bool GetVerboseTransaction(const std::string &txid,
                                      electrum::transaction_verbose::TransactionVerbose &tx,
                                      std::int64_t &height);
    /// The greatest stored height; 0 for an empty table and on any failure.
    static std::int64_t GetCompactHistoryMaxHeight();
    static std::int64_t GetVerboseHistoryMaxHeight();
    /// Deletes, from the compact history and the verbose transactions alike, every transaction
    /// stored at `fromHeight` or above, or in the mempool (height 0 or below), that `listed`
    /// does not name: what the server no longer knows from that height on. One transaction, so
    /// both tables lose a row or neither does. Gives the ids deleted; none on failure.
    static std::optional<std::vector<std::string>>
    RemoveTransactionsNotListed(std::int64_t fromHeight, const std::vector<std::string> &listed);

    /// Makes the folder and file and the tables that are missing; installs `config` first when
    /// given. Only while no other thread uses the cache.
    static bool CreateDatabase(const std::optional<SqlDatabaseConfig> &config = std::nullopt);
    /// Deletes the database file. Only while no other thread uses the cache.
    static bool RemoveDatabase(const std::optional<SqlDatabaseConfig> &config = std::nullopt);
    static bool CheckDatabaseExists(const std::optional<SqlDatabaseConfig> &config = std::nullopt);

    /// The five schema statements in one transaction.
    static bool CreateDatabaseSchemas();
    /// Executes the query and commits; rolls back when the commit fails.
    static bool TryExec(SqlQuery &query, SqlDatabase &database);

    /// The schema statements, in the order they run.
    static const char *const kSchemas[5];
};

} // namespace vlywallet::core::database

#pragma once

// Chain data for the send tests, built by the tests' own code: addresses, scripts, payloads,
// funding transactions in the server's verbose form, and an independent check of a signed input
// (the legacy signature hash computed here, verified with libsecp256k1 directly).

#include "bitcoin/transaction.h"
#include "fixtures/electrum/electrumreply.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace vlywallet::testing {

/// One asset entry of a funding output.
struct Holding {
    QString name;
    qint64 qty{0};
    QString issuetxid;
};

class SendTestChain
{
public:
    /// 64 hex digits (with letters, so never mistaken for a number) derived from `seed`.
    static QString TxId(const QString &seed);
    /// The address text of `keyHash` on this chain, as the key generator writes addresses.
    static QString Address(const QByteArray &keyHash);
    /// A 28-byte MultiChain address text of `keyHash` under other parameters (8 hex digits each).
    static QString AddressWith(const QByteArray &keyHash, const char *versionHex, const char *checksumValueHex);
    /// `address` with its character at `at` replaced by the next one of the Base58 alphabet.
    static QString Typo(const QString &address, int at);
    /// A 20-byte key hash derived from `seed`.
    static QByteArray KeyHash(const QString &seed);

    /// 76 a9 14 <hash> 88 ac
    static QByteArray PayKeyHashScript(const QByteArray &keyHash);
    /// A shortest data push of `data`.
    static QByteArray Push(const QByteArray &data);
    /// The pay-to-key-hash script, the push of `payload`, OP_DROP.
    static QByteArray AssetScript(const QByteArray &keyHash, const QByteArray &payload);
    /// "spkq", then per distinct name in ascending order the reversed first 16 bytes of the
    /// first issue id and the summed quantity, 8 bytes little-endian; empty without holdings.
    static QByteArray Payload(const QList<Holding> &holdings);

    /// One output of a verbose transaction: value 0 unless given, the script as hex, the assets
    /// (left out when `assets` is null).
    static nlohmann::json Vout(int n, const QByteArray &script, const nlohmann::json &assets, double value = 0);
    static nlohmann::json Assets(const QList<Holding> &holdings);
    static nlohmann::json Transaction(const QString &txid, const nlohmann::json &vouts);
    /// One entry of "blockchain.scripthash.listunspent".
    static nlohmann::json Unspent(const QString &txid, std::int64_t pos, std::int64_t value);

    /// True when input `index` of `tx` holds exactly the push of a DER signature with hash type
    /// ALL and the push of `publicKey`, and that signature verifies over the legacy signature
    /// hash of the input against `prevoutScript`. `why` says what failed.
    static bool VerifyInput(const bitcoin::transaction &tx, std::size_t index, const QByteArray &prevoutScript,
                            const QByteArray &publicKey, QString &why);
    /// Checks input `index` of `tx`: it spends output `pos` of `txid` with the final sequence, and
    /// its signature passes `VerifyInput`.
    static bool CheckInput(const bitcoin::transaction &tx, std::size_t index, const QString &txid, qint64 pos,
                           const QByteArray &prevoutScript, const QByteArray &publicKey, QString &why);
    /// The bytes of a script, without length prefix.
    static QByteArray ScriptBytes(const bitcoin::script &script);

    /// The legacy signature hash (ALL) of input `index`, from the fields of `tx`.
    static QByteArray SignatureHash(const bitcoin::transaction &tx, std::size_t index,
                                    const QByteArray &prevoutScript);

    /// The id of a raw transaction given as hex, as servers write it: the double SHA-256 of its
    /// bytes, byte order reversed, lowercase hex.
    static QString RawTxId(const QString &rawHex);
    /// A broadcast answer that echoes the id of the raw transaction in the request, as a server
    /// that accepted it does; an error answer when the request carries no hex text.
    static ElectrumReply AnswerWithTxId(const nlohmann::json &request);

    /// The operations of an asset output script: key hash and payload. False when the script
    /// does not have that shape.
    static bool SplitAssetScript(const QByteArray &script, QByteArray &keyHash, QByteArray &payload);
};

} // namespace vlywallet::testing

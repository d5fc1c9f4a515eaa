/*
 * Turns text seeds into chain data and judges what a wallet signs against it. Seeds become ids and
 * key hashes through SHA-256, key hashes become addresses and scripts, and these go into the JSON
 * of outputs and transactions. On the way back, CheckInput compares the spent output and the
 * sequence, then VerifyInput splits the input script with readPush and checks the signature over
 * the digest from SignatureHash. Ids are byte-reversed as text but not inside a transaction, so
 * several functions turn them around.
 */
#include "sendtestchain.h"

#include "bitcoin/base58.h"
#include "common/hex.h"
#include "core/blockchainparams.h"
#include "core/crypto/multichaintext.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <secp256k1.h>

#include <algorithm>
#include <map>

namespace vlywallet::testing {

namespace {

QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Least significant byte first; bits above the requested width are dropped. 258 in 2 bytes gives
// 02 01.
void appendLittleEndian(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Length prefix of the Bitcoin transaction format: 252 gives fc, 253 gives fd fd 00 and 65536
// gives fe 00 00 01 00.
void appendCompactSize(QByteArray &out, quint64 value)
{
    if (value < 0xfd) {
        appendLittleEndian(out, value, 1);
    } else if (value <= 0xffff) {
        out.append(static_cast<char>(0xfd));
        appendLittleEndian(out, value, 2);
    } else {
        out.append(static_cast<char>(0xfe));
        appendLittleEndian(out, value, 4);
    }
}

QByteArray bytesOf(const bitcoin::data_chunk &data)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), static_cast<int>(data.size()));
}

/// Reads one push at `pos` (forms 0x01-0x4b, 0x4c, 0x4d); false for anything else.
bool readPush(const QByteArray &script, int &pos, QByteArray &data)
{
    if (pos >= script.size())
        return false;
    // The position moves before the push is known to be complete, so `pos` is meaningful only
    // after a true result.
    const auto code = static_cast<quint8>(script[pos++]);
    int size = 0;
    if (code >= 1 && code <= 0x4b) {
        size = code;
    } else if (code == 0x4c && pos + 1 <= script.size()) {
        size = static_cast<quint8>(script[pos]);
        pos += 1;
    } else if (code == 0x4d && pos + 2 <= script.size()) {
        // Low byte first: 4d 04 01 announces 0x0104, or 260 bytes. The casts keep bytes from 0x80
        // up from turning negative where char is signed.
        size = static_cast<quint8>(script[pos]) | (static_cast<quint8>(script[pos + 1]) << 8);
        pos += 2;
    } else if (code == 0x00) {
        // An empty push counts as success, so callers that need data must test for it, as
        // VerifyInput does with the endorsement.
        data.clear();
        return true;
    } else {
        return false;
    }
    if (pos + size > script.size())
        return false;
    data = script.mid(pos, size);
    pos += size;
    return true;
}

} // namespace

QString SendTestChain::TxId(const QString &seed)
{
    QByteArray hex = sha256(seed.toUtf8()).toHex();
    hex[0] = 'f'; // never all decimal digits
    return QString::fromLatin1(hex);
}

QByteArray SendTestChain::KeyHash(const QString &seed)
{
    return sha256(seed.toUtf8()).left(20);
}

QString SendTestChain::Address(const QByteArray &keyHash)
{
    return AddressWith(keyHash, blockchainparams[AddressPubkeyhashVersion].value,
                       blockchainparams[AddressChecksumValue].value);
}

QString SendTestChain::AddressWith(const QByteArray &keyHash, const char *versionHex, const char *checksumValueHex)
{
    Q_ASSERT(keyHash.size() == 20);
    const secure_bytes_t hash(keyHash.cbegin(), keyHash.cend());
    return QString::fromStdString(
        MultichainText::Encode(hash, HexToBytes(versionHex), HexToBytes(checksumValueHex)));
}

QString SendTestChain::Typo(const QString &address, int at)
{
    static const QString kAlphabet = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
    QString typo = address;
    // The result stays within the alphabet, so only the checksum can reveal the change. The
    // remainder wraps the end: 'z' at index 57 becomes '1' at index 0.
    typo[at] = kAlphabet[(kAlphabet.indexOf(address[at]) + 1) % kAlphabet.size()];
    return typo;
}

QByteArray SendTestChain::PayKeyHashScript(const QByteArray &keyHash)
{
    return QByteArray::fromHex("76a914") + keyHash + QByteArray::fromHex("88ac");
}

// Picks the prefix by length, as the mirror of readPush: 75 bytes get 4b, 76 bytes get 4c 4c and
// 256 bytes get 4d 00 01.
QByteArray SendTestChain::Push(const QByteArray &data)
{
    QByteArray out;
    if (data.isEmpty()) {
        out.append('\0');
    } else if (data.size() <= 0x4b) {
        out.append(static_cast<char>(data.size()));
    } else if (data.size() <= 0xff) {
        out.append(static_cast<char>(0x4c));
        appendLittleEndian(out, static_cast<quint64>(data.size()), 1);
    } else {
        out.append(static_cast<char>(0x4d));
        appendLittleEndian(out, static_cast<quint64>(data.size()), 2);
    }
    return out + data;
}

QByteArray SendTestChain::AssetScript(const QByteArray &keyHash, const QByteArray &payload)
{
    // OP_DROP takes the payload off the stack again, so the output is spent like a plain
    // pay-to-key-hash one. A 28-byte payload gives 25 + 1 + 28 + 1 = 55 bytes.
    return PayKeyHashScript(keyHash) + Push(payload) + QByteArray::fromHex("75");
}

QByteArray SendTestChain::Payload(const QList<Holding> &holdings)
{
    // The map both merges by name and sorts. A repeated name keeps the issue id of its first entry
    // and adds the quantities, so 5 and 7 of one asset become one entry of 12.
    std::map<QString, Holding> merged;
    for (const Holding &h : holdings) {
        auto found = merged.find(h.name);
        if (found == merged.end())
            merged.emplace(h.name, h);
        else
            found->second.qty += h.qty;
    }
    if (merged.empty())
        return {};
    QByteArray out("spkq");
    for (const auto &entry : merged) {
        // The cut comes before the reversal, so the kept half is the one written first in the id
        // text. With a full id an entry takes 16 + 8 = 24 bytes, so a single asset gives 28 bytes
        // with the prefix.
        QByteArray id = QByteArray::fromHex(entry.second.issuetxid.toLatin1()).left(16);
        std::reverse(id.begin(), id.end());
        out += id;
        appendLittleEndian(out, static_cast<quint64>(entry.second.qty), 8);
    }
    return out;
}

nlohmann::json SendTestChain::Vout(int n, const QByteArray &script, const nlohmann::json &assets, double value)
{
    nlohmann::json vout{{"value", value},
                        {"n", n},
                        {"scriptPubKey", {{"hex", script.toHex().toStdString()}, {"type", "pubkeyhash"}}}};
    // Null leaves the member out, while an empty array is still written.
    if (!assets.is_null())
        vout["assets"] = assets;
    return vout;
}

nlohmann::json SendTestChain::Assets(const QList<Holding> &holdings)
{
    // An explicit array makes an empty list come out as [] and not as null, which Vout would drop.
    // Unlike in Payload, two holdings of one name stay two entries.
    nlohmann::json list = nlohmann::json::array();
    for (const Holding &h : holdings) {
        list.push_back({{"name", h.name.toStdString()},
                        {"issuetxid", h.issuetxid.toStdString()},
                        {"assetref", "1-2-3"},
                        {"qty", h.qty},
                        {"raw", h.qty},
                        {"type", "transfer"}});
    }
    return list;
}

nlohmann::json SendTestChain::Transaction(const QString &txid, const nlohmann::json &vouts)
{
    return {{"txid", txid.toStdString()}, {"version", 1}, {"locktime", 0}, {"vin", nlohmann::json::array()},
            {"vout", vouts}, {"confirmations", 3}, {"time", 1600000000}, {"blocktime", 1600000000}};
}

nlohmann::json SendTestChain::Unspent(const QString &txid, std::int64_t pos, std::int64_t value)
{
    return {{"tx_hash", txid.toStdString()}, {"tx_pos", pos}, {"height", 100}, {"value", value}};
}

QByteArray SendTestChain::SignatureHash(const bitcoin::transaction &tx, std::size_t index,
                                        const QByteArray &prevoutScript)
{
    QByteArray preimage;
    appendLittleEndian(preimage, tx.version(), 4);
    appendCompactSize(preimage, tx.inputs().size());
    for (std::size_t i = 0; i < tx.inputs().size(); ++i) {
        const auto &input = tx.inputs()[i];
        const auto &hash = input.previous_output().hash();
        preimage.append(reinterpret_cast<const char *>(hash.data()), static_cast<int>(hash.size()));
        appendLittleEndian(preimage, input.previous_output().index(), 4);
        // The signed input carries the script of the output it spends and the others an empty one,
        // written as the length byte 00. The real input scripts stay out because a signature
        // cannot cover itself.
        const QByteArray script = i == index ? prevoutScript : QByteArray();
        appendCompactSize(preimage, static_cast<quint64>(script.size()));
        preimage += script;
        appendLittleEndian(preimage, input.sequence(), 4);
    }
    appendCompactSize(preimage, tx.outputs().size());
    for (const auto &output : tx.outputs()) {
        appendLittleEndian(preimage, output.value(), 8);
        const QByteArray script = bytesOf(output.script().to_data(false));
        appendCompactSize(preimage, static_cast<quint64>(script.size()));
        preimage += script;
    }
    appendLittleEndian(preimage, tx.locktime(), 4);
    // Hash type ALL takes four bytes in the digest, though the endorsement carries it in one.
    appendLittleEndian(preimage, 1, 4);
    return sha256(sha256(preimage));
}

bool SendTestChain::VerifyInput(const bitcoin::transaction &tx, std::size_t index, const QByteArray &prevoutScript,
                                const QByteArray &publicKey, QString &why)
{
    const QByteArray script = bytesOf(tx.inputs().at(index).script().to_data(false));
    int pos = 0;
    QByteArray endorsement;
    QByteArray key;
    // The position must reach the end, so a further push or opcode after the key is refused.
    if (!readPush(script, pos, endorsement) || !readPush(script, pos, key) || pos != script.size()) {
        why = QStringLiteral("input script is not two pushes: ") + QString::fromLatin1(script.toHex());
        return false;
    }
    if (key != publicKey) {
        why = QStringLiteral("input script carries another key");
        return false;
    }
    if (endorsement.isEmpty() || endorsement.back() != '\x01') {
        why = QStringLiteral("endorsement does not end with hash type ALL");
        return false;
    }
    const QByteArray der = endorsement.chopped(1);
    const QByteArray hash = SignatureHash(tx, index, prevoutScript);

    secp256k1_context *context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    secp256k1_ecdsa_signature signature;
    secp256k1_pubkey pubkey;
    // The order of the && chain matters: `signature` and `pubkey` are unset until their parse
    // succeeds, and the verification below runs only when both did.
    const bool parsed
        = secp256k1_ecdsa_signature_parse_der(context, &signature, reinterpret_cast<const unsigned char *>(der.data()),
                                              static_cast<size_t>(der.size()))
          && secp256k1_ec_pubkey_parse(context, &pubkey, reinterpret_cast<const unsigned char *>(key.data()),
                                       static_cast<size_t>(key.size()));
    // secp256k1_ecdsa_verify refuses a high S, so this also proves the signature is low-S.
    const bool verified = parsed
                          && secp256k1_ecdsa_verify(context, &signature,
                                                    reinterpret_cast<const unsigned char *>(hash.data()), &pubkey);
    // No return lies between the creation and this call, so the context is freed whatever the
    // outcome.
    secp256k1_context_destroy(context);
    if (!parsed)
        why = QStringLiteral("signature or key does not parse");
    else if (!verified)
        why = QStringLiteral("signature does not verify over the recomputed signature hash");
    return verified;
}

bool SendTestChain::CheckInput(const bitcoin::transaction &tx, std::size_t index, const QString &txid, qint64 pos,
                               const QByteArray &prevoutScript, const QByteArray &publicKey, QString &why)
{
    const auto &input = tx.inputs().at(index);
    const auto &hash = input.previous_output().hash();
    QByteArray internal = QByteArray::fromHex(txid.toLatin1());
    std::reverse(internal.begin(), internal.end());
    if (QByteArray(reinterpret_cast<const char *>(hash.data()), static_cast<int>(hash.size())) != internal
        || qint64(input.previous_output().index()) != pos) {
        why = QStringLiteral("input %1 spends another output").arg(index);
        return false;
    }
    // Lock time has no effect on a transaction whose inputs all carry this value.
    if (input.sequence() != 0xffffffffu) {
        why = QStringLiteral("input %1 is not final").arg(index);
        return false;
    }
    if (!VerifyInput(tx, index, prevoutScript, publicKey, why)) {
        why = QStringLiteral("input %1: ").arg(index) + why;
        return false;
    }
    return true;
}

QByteArray SendTestChain::ScriptBytes(const bitcoin::script &script)
{
    return bytesOf(script.to_data(false));
}

QString SendTestChain::RawTxId(const QString &rawHex)
{
    QByteArray id = sha256(sha256(QByteArray::fromHex(rawHex.toLatin1())));
    std::reverse(id.begin(), id.end());
    return QString::fromLatin1(id.toHex());
}

ElectrumReply SendTestChain::AnswerWithTxId(const nlohmann::json &request)
{
    const auto &params = request.at("params");
    // Only the shape of the request is checked here; SendTestWorld::Broadcasts tests whether the
    // text decodes as a transaction.
    if (params.size() != 1 || !params[0].is_string())
        return ElectrumReply::Error(-32602, QStringLiteral("expected one raw transaction"));
    return ElectrumReply::Result(RawTxId(QString::fromStdString(params[0].get<std::string>())).toStdString());
}

bool SendTestChain::SplitAssetScript(const QByteArray &script, QByteArray &keyHash, QByteArray &payload)
{
    // 27 is the shortest form: 25 bytes of pay-to-key-hash, an empty push and OP_DROP. The size
    // test comes first because back() needs a non-empty array.
    if (script.size() < 27 || !script.startsWith(QByteArray::fromHex("76a914")) || script.back() != '\x75'
        || script.mid(23, 2) != QByteArray::fromHex("88ac"))
        return false;
    keyHash = script.mid(3, 20);
    int pos = 25;
    // The push must end right before OP_DROP. A length one too large would swallow that byte,
    // leave `pos` at script.size() and fail. `keyHash` is already set by then, even when the
    // result is false.
    return readPush(script, pos, payload) && pos == script.size() - 1;
}

} // namespace vlywallet::testing

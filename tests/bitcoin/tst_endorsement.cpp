/*
 * Checks that transaction inputs are hashed, signed and verified as Bitcoin expects, first against
 * a real block and a known signature, then on transactions built here. A signature hash is made
 * from the transaction, an input index and the script being spent; the key signs it as DER, and
 * one hash-type byte is appended to form an endorsement. Verification takes that apart again and
 * recomputes the hash. The helpers build fixed keys and one fixed two-input transaction, so runs
 * are repeatable.
 */
#include "bitcoin/endorsement.h"
#include "bitcoin/sighash.h"
#include "hexdata.h"

#include <QtTest>

using namespace bitcoin;

namespace {

// Strict DER as Bitcoin nodes demand it: 0x30, total length, then two minimal positive INTEGERs.
bool isStrictDer(const data_chunk &sig)
{
    // Two integers of one byte each give the minimum of 8 bytes: 2 for the header and 3 for each
    // part. Two of 33 bytes give the maximum of 72. The total length therefore fits one byte, and
    // the size test must come first because the others index into the data.
    if (sig.size() < 8 || sig.size() > 72 || sig[0] != 0x30 || sig[1] != sig.size() - 2)
        return false;
    size_t pos = 2;
    for (int part = 0; part < 2; ++part) {
        if (pos + 2 > sig.size() || sig[pos] != 0x02)
            return false;
        const size_t length = sig[pos + 1];
        pos += 2;
        if (length == 0 || pos + length > sig.size())
            return false;
        if (sig[pos] & 0x80)
            return false; // negative
        // A leading zero is right only if the next byte has its top bit set: 00 93 is needed, 00
        // 13 is not. A length of 1 is exempt, which also keeps the look at the next byte inside
        // the integer.
        if (length > 1 && sig[pos] == 0x00 && !(sig[pos + 1] & 0x80))
            return false; // needless leading zero
        pos += length;
    }
    // Bytes left over after the second integer make the encoding invalid.
    return pos == sig.size();
}

// The hex must not exceed 32 bytes, since the copy runs for as long as the input does. Shorter
// input would leave zeros at the end and so give a different number.
ec_secret secretOf(const char *hex)
{
    const data_chunk bytes = chunk(hex);
    ec_secret secret {};
    std::copy(bytes.begin(), bytes.end(), secret.begin());
    return secret;
}

// Writes the number big-endian into the last 8 of the 32 bytes: 0x1234567 ends in 01 23 45 67 and
// the rest stay zero.
ec_secret secretOfNumber(uint64_t value)
{
    ec_secret secret {};
    for (size_t i = 0; i < 8; ++i)
        secret[31 - i] = static_cast<uint8_t>(value >> (8 * i));
    return secret;
}

// An invalid secret aborts the run, so tests that need a bad key call `secret_to_public`
// themselves.
data_chunk publicOf(const ec_secret &secret)
{
    ec_compressed key {};
    if (!secret_to_public(key, secret))
        qFatal("test key is not valid");
    return data_chunk(key.begin(), key.end());
}

script payKeyHashOf(const data_chunk &publicKey)
{
    return script(script::to_pay_key_hash_pattern(bitcoin_short_hash(publicKey)));
}

// Two inputs that spend outputs of the key's own pay-to-key-hash script, one payment, one change.
transaction walletTransaction(const data_chunk &publicKey)
{
    transaction tx;
    for (uint32_t i = 0; i < 2; ++i) {
        hash_digest funding {};
        funding.fill(static_cast<uint8_t>(0x10 + i));
        // The two inputs differ in both funding hash and output index (0 and 3), so mixing them up
        // changes the signature hash. Their scripts start empty, as in an unsigned transaction.
        tx.inputs().emplace_back(output_point(funding, i * 3), script(), input::final_sequence);
    }
    short_hash destination {};
    destination.fill(0x42);
    tx.outputs().emplace_back(150000000, script(script::to_pay_key_hash_pattern(destination)));
    tx.outputs().emplace_back(2, payKeyHashOf(publicKey));
    return tx;
}

} // namespace

class TestEndorsement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signatureHashOfBlock170VerifiesItsSignature();
    void signatureHashCommitsToTheRightParts();
    void signatureHashRefusesWhatItCannotSign();
    void rfc6979KnownSignature();
    void signaturesAreStrictDerLowSAndDeterministic();
    void signedTransactionVerifiesAfterSerialisation();
    void checkEndorsementRejectsOtherKeysAndChanges();
    void invalidKeysGiveNoEndorsement();
};

void TestEndorsement::signatureHashOfBlock170VerifiesItsSignature()
{
    transaction funding;
    transaction spend;
    QVERIFY(funding.from_data(chunk(kBlock9Coinbase)));
    QVERIFY(spend.from_data(chunk(kBlock170Tx)));
    // This refers into `funding`, which has to stay alive and unchanged while the script is used.
    const script &prevout = funding.outputs().front().script();

    hash_digest sighash {};
    QVERIFY(legacy_signature_hash(sighash, spend, 0, prevout, sighash_all));
    QCOMPARE(hexOf(sighash), QByteArray("7a05c6145f10101e9d6325494245adf1297d80f8f38d4d576d57cdba220bcb19"));

    // The signature in the block was made over exactly this hash by the key in the funding output.
    const data_chunk publicKey = prevout.operations().front().data();
    // An uncompressed key: a prefix byte and two 32-byte coordinates.
    QCOMPARE(publicKey.size(), size_t {65});
    const endorsement endorsed = spend.inputs().front().script().operations().front().data();
    QCOMPARE(endorsed.back(), sighash_all);
    // The last byte is the hash type, not part of the DER signature, and has to be removed before
    // the signature is checked on its own.
    const data_chunk der(endorsed.begin(), endorsed.end() - 1);
    QVERIFY(isStrictDer(der));
    QVERIFY(verify_signature(publicKey, sighash, der));
    QVERIFY(check_endorsement(endorsed, publicKey, prevout, spend, 0));

    // Flipping one bit shows that the success above depends on the hash.
    hash_digest other = sighash;
    other[0] ^= 1;
    QVERIFY(!verify_signature(publicKey, other, der));
}

void TestEndorsement::signatureHashCommitsToTheRightParts()
{
    const data_chunk publicKey = publicOf(secretOfNumber(7));
    const script own = payKeyHashOf(publicKey);
    const transaction base = walletTransaction(publicKey);
    hash_digest first {};
    hash_digest second {};
    QVERIFY(legacy_signature_hash(first, base, 0, own, sighash_all));
    QVERIFY(legacy_signature_hash(second, base, 1, own, sighash_all));
    QVERIFY(first != second);

    // Scripts already placed in other inputs do not count: signing input 1 after input 0 has
    // been signed gives the same hash as before.
    transaction signedFirst = base;
    // Seventy-two filler bytes stand where a signature would go; only the presence of a script
    // matters for this check.
    signedFirst.inputs()[0].set_script(script(operation::list {operation(data_chunk(72, 0x30))}));
    hash_digest again {};
    QVERIFY(legacy_signature_hash(again, signedFirst, 1, own, sighash_all));
    QCOMPARE(hexOf(again), hexOf(second));

    // Outputs, sequences and the spent script all count.
    transaction changedOutput = base;
    // Each change below starts from a fresh copy of `base`, so a different hash can come only from
    // that one change. `again` is rewritten by each successful call.
    changedOutput.outputs()[1].set_value(3);
    QVERIFY(legacy_signature_hash(again, changedOutput, 1, own, sighash_all));
    QVERIFY(again != second);
    transaction changedSequence = base;
    // The changed sequence belongs to input 0 while input 1 is being signed, which shows that the
    // other input's sequence is covered as well.
    changedSequence.inputs()[0].set_sequence(0);
    QVERIFY(legacy_signature_hash(again, changedSequence, 1, own, sighash_all));
    QVERIFY(again != second);
    QVERIFY(legacy_signature_hash(again, base, 1, script(), sighash_all));
    QVERIFY(again != second);
}

void TestEndorsement::signatureHashRefusesWhatItCannotSign()
{
    const data_chunk publicKey = publicOf(secretOfNumber(7));
    const transaction tx = walletTransaction(publicKey);
    hash_digest sighash {};
    // The transaction has inputs 0 and 1, so 2 is the first index out of range. The two calls
    // after it use a valid index and fail on the hash type alone.
    QVERIFY(!legacy_signature_hash(sighash, tx, 2, payKeyHashOf(publicKey), sighash_all));
    QVERIFY(!legacy_signature_hash(sighash, tx, 0, payKeyHashOf(publicKey), 0x02));
    QVERIFY(!legacy_signature_hash(sighash, tx, 0, payKeyHashOf(publicKey), 0x81));

    // The old content must be cleared on failure, so that a caller cannot take a stale endorsement
    // for a new one.
    endorsement out {1};
    QVERIFY(!create_endorsement(out, secretOfNumber(7), payKeyHashOf(publicKey), tx, 2, sighash_all));
    QVERIFY(out.empty());
}

void TestEndorsement::rfc6979KnownSignature()
{
    // Private key 1 signing SHA-256("Satoshi Nakamoto"): a published deterministic-nonce vector.
    QCOMPARE(hexOf(publicOf(secretOfNumber(1))),
             QByteArray("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"));
    const hash_digest message = sha256_hash(
        data_chunk {'S', 'a', 't', 'o', 's', 'h', 'i', ' ', 'N', 'a', 'k', 'a', 'm', 'o', 't', 'o'});
    data_chunk der;
    const ec_secret one = secretOfNumber(1);
    // Expected layout: 0x45 = 69 bytes follow the header, made of 2 + 33 for the padded r and 2 +
    // 32 for s.
    QVERIFY(sign_der(der, one.data(), message));
    // r has its top bit set, so DER pads it with a zero byte to keep it positive.
    QCOMPARE(hexOf(der),
             QByteArray("3045"
                        "022100934b1ea10a4b3c1757e2b0c017d0b6143ce3c9a7e6a4a49860d7a6ab210ee3d8"
                        "02202442ce9d2b916064108014783e923ec36b49743e2ffa1c4496f01a512aafd9e5"));
}

void TestEndorsement::signaturesAreStrictDerLowSAndDeterministic()
{
    // Many keys and hashes, so that r and s with the top bit set (a 0x00 pad) and short
    // integers both occur.
    int padded = 0;
    for (uint64_t n = 1; n <= 300; ++n) {
        // The multiplication wraps modulo 2^64 and spreads the keys over 64 bits. The multiplier
        // is odd, so no n in this range gives zero, and the results are far below the group order,
        // so each key is valid.
        const ec_secret secret = secretOfNumber(n * 0x9e3779b97f4a7c15ull);
        // Two bytes are needed because n passes 255: 300 is hashed as 2c 01.
        const hash_digest hash
            = sha256_hash(data_chunk {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)});
        data_chunk der;
        QVERIFY(sign_der(der, secret.data(), hash));
        QVERIFY2(isStrictDer(der), hexOf(der).constData());
        QVERIFY(is_low_s(der));
        QVERIFY(verify_signature(publicOf(secret), hash, der));
        // Byte 4 is the first byte of r, after the sequence header and the integer's tag and
        // length. A low s is at most half the group order, so its top bit is clear and it needs no
        // pad; only r has to be counted.
        if (der[4] == 0x00)
            ++padded;

        data_chunk again;
        QVERIFY(sign_der(again, secret.data(), hash));
        QCOMPARE(again, der);
    }
    // Fails if no sample produced a padded r, since the padding rule would then have gone
    // untested.
    QVERIFY(padded > 0);
}

void TestEndorsement::signedTransactionVerifiesAfterSerialisation()
{
    const ec_secret secret = secretOf("c28d9fa2b4622fc623d60e72849124df44766d31a895afb39b423145c5506b33");
    const data_chunk publicKey = publicOf(secret);
    const script own = payKeyHashOf(publicKey);
    transaction tx = walletTransaction(publicKey);

    for (uint32_t i = 0; i < tx.inputs().size(); ++i) {
        endorsement endorsed;
        // From the second round on, `tx` already carries the earlier input's script. That works
        // because scripts in other inputs do not enter the hash.
        QVERIFY(create_endorsement(endorsed, secret, own, tx, i, sighash_all));
        QCOMPARE(endorsed.back(), sighash_all);
        QVERIFY(isStrictDer(data_chunk(endorsed.begin(), endorsed.end() - 1)));
        // The signature is pushed before the key, as pay-to-key-hash expects: the spent script
        // duplicates and hashes the top item, which has to be the key.
        tx.inputs()[i].set_script(script(operation::list {operation(endorsed), operation(publicKey)}));
    }

    // What a node sees: the raw bytes, parsed back; every input checks against the spent script.
    transaction parsed;
    QVERIFY(parsed.from_data(tx.to_data()));
    for (uint32_t i = 0; i < parsed.inputs().size(); ++i) {
        const auto ops = parsed.inputs()[i].script().operations();
        // The count is checked before the two operations are indexed.
        QCOMPARE(ops.size(), size_t {2});
        QCOMPARE(ops[1].data(), publicKey);
        QCOMPARE(bitcoin_short_hash(ops[1].data()), bitcoin_short_hash(publicKey));
        QVERIFY(check_endorsement(ops[0].data(), ops[1].data(), own, parsed, i));
    }

    // The key held as bytes signs the same.
    const data_chunk secretBytes(secret.begin(), secret.end());
    endorsement fromBytes;
    // Input 0 of `parsed` is already signed, yet the result is the same. Signing is deterministic,
    // and the input's own script is replaced by the spent script before hashing.
    QVERIFY(create_endorsement(fromBytes, secretBytes, own, parsed, 0, sighash_all));
    QCOMPARE(fromBytes, parsed.inputs()[0].script().operations()[0].data());
}

void TestEndorsement::checkEndorsementRejectsOtherKeysAndChanges()
{
    const ec_secret secret = secretOfNumber(0x1234567);
    const data_chunk publicKey = publicOf(secret);
    const script own = payKeyHashOf(publicKey);
    const transaction tx = walletTransaction(publicKey);
    endorsement endorsed;
    QVERIFY(create_endorsement(endorsed, secret, own, tx, 0, sighash_all));
    // The unmodified endorsement has to pass first; each refusal below then comes from the one
    // thing that was altered.
    QVERIFY(check_endorsement(endorsed, publicKey, own, tx, 0));

    QVERIFY(!check_endorsement(endorsed, publicOf(secretOfNumber(0x1234568)), own, tx, 0));
    QVERIFY(!check_endorsement(endorsed, publicKey, own, tx, 1));
    QVERIFY(!check_endorsement(endorsed, publicKey, script(), tx, 0));
    transaction changed = tx;
    changed.outputs()[0].set_value(changed.outputs()[0].value() + 1);
    QVERIFY(!check_endorsement(endorsed, publicKey, own, changed, 0));
    endorsement otherType = endorsed;
    // The DER part is untouched and only the hash-type byte differs, so the type itself has to be
    // examined.
    otherType.back() = 0x02;
    QVERIFY(!check_endorsement(otherType, publicKey, own, tx, 0));
    // An empty endorsement has no hash-type byte to read, so it must be refused before its last
    // byte is looked at.
    QVERIFY(!check_endorsement(endorsement {}, publicKey, own, tx, 0));
    QVERIFY(!check_endorsement(endorsed, data_chunk {}, own, tx, 0));
}

void TestEndorsement::invalidKeysGiveNoEndorsement()
{
    const data_chunk publicKey = publicOf(secretOfNumber(7));
    const transaction tx = walletTransaction(publicKey);
    const script own = payKeyHashOf(publicKey);
    endorsement out {1};

    // Zero is not a private key; valid ones run from 1 to the group order minus 1.
    QVERIFY(!create_endorsement(out, ec_secret {}, own, tx, 0, sighash_all));
    QVERIFY(out.empty());
    // The group order itself is not a key.
    const ec_secret order = secretOf("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    QVERIFY(!create_endorsement(out, order, own, tx, 0, sighash_all));
    QVERIFY(!verify_secret(order.data()));
    QVERIFY(verify_secret(secretOfNumber(7).data()));

    // Keys held as bytes can have the wrong size, which the fixed-size `ec_secret` cannot. One
    // byte too few and one too many are both refused.
    QVERIFY(!create_endorsement(out, data_chunk(31, 0x01), own, tx, 0, sighash_all));
    QVERIFY(!create_endorsement(out, data_chunk(33, 0x01), own, tx, 0, sighash_all));
    QVERIFY(out.empty());
    ec_compressed key {};
    QVERIFY(!secret_to_public(key, ec_secret {}));
}

QTEST_APPLESS_MAIN(TestEndorsement)
#include "tst_endorsement.moc"

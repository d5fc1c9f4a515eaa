/*
 * Converts between bytes and a BIP-39 phrase by treating both as one string of bits, highest bit
 * first. toWordlist appends the leading SHA-256 bits as a checksum and cuts the string into word
 * indices. fromWordlist joins the indices again and recomputes the checksum before it gives back a
 * byte. Input that either refuses is reported by an exception, so callers need a try block.
 */
#include "core/mnemonic/mnemonicgenerator.h"

#include "core/crypto/sha256.h"
#include "core/mnemonic/bip39wordlist.h"

#include <algorithm>
#include <utility>

namespace vlywallet::mnemonic_generator {

namespace {

// 2 to the power of 11 is 2048, so an 11-bit value is always a valid index into the list.
constexpr std::size_t kBitsPerWord = 11;
constexpr std::size_t kMaxBytes = 1024;
// The word count of kMaxBytes: 8192 bits and 256 checksum bits make 8448, which is 768 words of 11
// bits.
constexpr std::size_t kMaxWords = 768;

// Bit 0 is the top bit of the first byte; bit 10 is read from bytes[1], shifted right by 5.
bool bitAt(const secure_bytes_t &bytes, std::size_t bit)
{
    return (bytes[bit / 8] >> (7 - bit % 8)) & 1;
}

// The list is sorted, so a binary search finds a word's index.
int wordIndex(const std::string &word)
{
    const auto &list = BIP39::ENGLISH_WORDLIST;
    const auto found = std::lower_bound(list.begin(), list.end(), std::string_view(word));
    // For an unknown word the search stops at a neighbour or at the end, so the match has to be
    // confirmed.
    if (found == list.end() || *found != word) {
        return -1;
    }
    return static_cast<int>(found - list.begin());
}

// The shortest and the longest word length of the list.
std::pair<std::size_t, std::size_t> wordLengthRange()
{
    static const auto range = [] {
        const auto [shortest, longest]
            = std::minmax_element(BIP39::ENGLISH_WORDLIST.begin(), BIP39::ENGLISH_WORDLIST.end(),
                                  [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
        return std::make_pair(shortest->size(), longest->size());
    }();
    return range;
}

} // namespace

secure_string_t toWordlist(const secure_bytes_t &bytes, Language language)
{
    if (language != Language::English) {
        throw std::runtime_error("toWordList() - unsupported language.");
    }
    // Each 4 bytes bring 1 checksum bit, and 33 bits are exactly 3 words; another length would
    // leave bits over.
    if (bytes.size() % 4 != 0) {
        throw std::runtime_error("toWordList() - data has invalid length.");
    }
    if (bytes.size() > kMaxBytes) {
        throw std::runtime_error("toWordList() - data is too long.");
    }
    if (bytes.empty()) {
        return {};
    }
    const std::size_t entropyBits = bytes.size() * 8;
    const std::size_t checksumBits = entropyBits / 32;
    // Rounded up to whole bytes: 16 key bytes need 4 checksum bits, so one digest byte is appended
    // and its lower half is never read.
    const std::size_t checksumBytes = (checksumBits + 7) / 8;
    // Sized up front: a buffer that grew would leave an unwiped copy of the key behind.
    secure_bytes_t withChecksum;
    withChecksum.reserve(bytes.size() + checksumBytes);
    withChecksum.assign(bytes.begin(), bytes.end());
    const secure_bytes_t digest = SHA256::bytesToBytesHash(bytes);
    withChecksum.insert(withChecksum.end(), digest.begin(),
                        digest.begin() + static_cast<long>(checksumBytes));

    // For 32 bytes: 256 + 8 bits, divided by 11, give 24 words.
    const std::size_t wordCount = (entropyBits + checksumBits) / kBitsPerWord;
    secure_string_t phrase;
    // Room for the longest word and a space each time, so appending never moves the phrase and
    // leaves a copy behind.
    phrase.reserve(wordCount * (maxWordLen() + 1));
    for (std::size_t word = 0; word < wordCount; ++word) {
        std::size_t index = 0;
        for (std::size_t bit = 0; bit < kBitsPerWord; ++bit) {
            index = (index << 1) | (bitAt(withChecksum, word * kBitsPerWord + bit) ? 1 : 0);
        }
        if (word != 0) {
            phrase.push_back(' ');
        }
        phrase.append(BIP39::ENGLISH_WORDLIST[index]);
    }
    Wipe(withChecksum);
    return phrase;
}

secure_bytes_t fromWordlist(const secure_string_t &phrase, Language language)
{
    if (language != Language::English) {
        throw std::runtime_error("fromWordList() - unsupported language.");
    }
    // The indices are the phrase's bits: sized up front (a word and its space take at least two
    // bytes) and wiped on every way out.
    std::vector<uint16_t> indices;
    indices.reserve(phrase.size() / 2 + 1);
    const WipeOnExit wipeIndices(indices);
    std::string word;
    const auto endWord = [&]() {
        // Leading, trailing and repeated spaces end up here and add no word.
        if (word.empty()) {
            return;
        }
        const int index = wordIndex(word);
        if (index < 0) {
            throw InvalidWordException(word);
        }
        indices.push_back(static_cast<uint16_t>(index));
        // Also empties the word, so the next letter starts a new one.
        Wipe(word);
    };
    for (char c : phrase) {
        if (c == ' ') {
            endWord();
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        // Only the plain space separates words; a tab, line break or digit is refused.
        if (c < 'a' || c > 'z') {
            throw InvalidCharacterException(c);
        }
        word.push_back(c);
    }
    // The last word usually has no space after it to end it.
    endWord();

    const std::size_t wordCount = indices.size();
    if (wordCount < 3 || wordCount > kMaxWords || wordCount % 3 != 0) {
        throw InvalidWordlistLength();
    }
    // Starts as zeros because the loop only sets bits. 12 words are 132 bits and take 17 bytes.
    secure_bytes_t bits((wordCount * kBitsPerWord + 7) / 8, 0);
    for (std::size_t w = 0; w < wordCount; ++w) {
        for (std::size_t bit = 0; bit < kBitsPerWord; ++bit) {
            if ((indices[w] >> (kBitsPerWord - 1 - bit)) & 1) {
                const std::size_t position = w * kBitsPerWord + bit;
                // The first bit of the second word is position 11: byte 1, mask 0x10.
                bits[position / 8] |= static_cast<uint8_t>(0x80 >> (position % 8));
            }
        }
    }
    // 24 words split into 32 entropy bytes and 8 checksum bits.
    const std::size_t entropyBytes = wordCount / 3 * 4;
    const std::size_t checksumBits = wordCount / 3;
    secure_bytes_t entropy(bits.begin(), bits.begin() + static_cast<long>(entropyBytes));
    const secure_bytes_t digest = SHA256::bytesToBytesHash(entropy);
    for (std::size_t bit = 0; bit < checksumBits; ++bit) {
        // The checksum bits follow directly after the entropy and must equal the first bits of its
        // digest.
        if (bitAt(bits, entropyBytes * 8 + bit) != bitAt(digest, bit)) {
            // These two vectors have no guard, so they are wiped by hand before the throw.
            Wipe(bits);
            Wipe(entropy);
            throw InvalidChecksum();
        }
    }
    Wipe(bits);
    return entropy;
}

std::size_t minWordLen()
{
    return wordLengthRange().first;
}

std::size_t maxWordLen()
{
    return wordLengthRange().second;
}

} // namespace vlywallet::mnemonic_generator

#pragma once

#include "common/securetypes.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

/// BIP-39 encoding of a byte string itself (with its SHA-256 checksum) as words and back; no
/// seed is derived. Stateless.
namespace vlywallet::mnemonic_generator {

enum class Language : int {
    English = 0, ///< the only language accepted
};

class InvalidCharacterException : public std::runtime_error
{
public:
    explicit InvalidCharacterException(char character)
        : std::runtime_error("Invalid character.")
        , m_character(character)
    {
    }
    char character() const { return m_character; }

private:
    char m_character {0};
};

class InvalidWordException : public std::runtime_error
{
public:
    explicit InvalidWordException(std::string word)
        : std::runtime_error("Invalid word.")
        , m_word(std::move(word))
    {
    }
    const std::string &word() const { return m_word; }

private:
    std::string m_word;
};

class InvalidWordlistLength : public std::runtime_error
{
public:
    InvalidWordlistLength()
        : std::runtime_error("Invalid wordlist length.")
    {
    }
};

class InvalidChecksum : public std::runtime_error
{
public:
    InvalidChecksum()
        : std::runtime_error("Invalid checksum.")
    {
    }
};

/// The phrase of bytes whose count is a multiple of 4 and at most 1024 (4 bytes give 3 words,
/// 32 bytes 24): lowercase words joined by single spaces; empty bytes give an empty text.
/// Throws std::runtime_error for another language, length or size.
[[nodiscard]] secure_string_t toWordlist(const secure_bytes_t &bytes, Language language);

/// The bytes of a phrase of 3 to 768 words in steps of 3 (4 bytes per 3 words). Letters may be
/// capitals and words may be separated by runs of spaces; anything else throws one of the
/// exceptions above, in the order the fault occurs in the text.
[[nodiscard]] secure_bytes_t fromWordlist(const secure_string_t &phrase, Language language);

/// Length in letters of the shortest and the longest word of the list.
[[nodiscard]] std::size_t minWordLen();
[[nodiscard]] std::size_t maxWordLen();

} // namespace vlywallet::mnemonic_generator

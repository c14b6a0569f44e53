#pragma once

#include <cstddef>

#include <QChar>
#include <QtGlobal>

// A quick test of whether a longer word may start with two characters: one bit for each
// pair of first characters of the longer-word table, hashed into 65,536 bits (8 KB, which
// stay in the cache next to the text being converted). False means no longer word starts
// there; true means one may. Made by the dictionary, which owns the bits; a default one
// says no to everything.
class LongerWordStarts final
{
public:
    static constexpr std::size_t kBits = std::size_t(1) << 16;

    LongerWordStarts() = default;
    explicit LongerWordStarts(const quint64 *bits)
        : m_bits(bits)
    {
    }

    static std::size_t bitOf(QChar first, QChar second)
    {
        return (std::size_t(first.unicode()) * 40503u + second.unicode()) & (kBits - 1);
    }

    bool mayStart(QChar first, QChar second) const
    {
        if (!m_bits)
            return false;
        const std::size_t bit = bitOf(first, second);
        return (m_bits[bit / 64] >> (bit % 64)) & 1u;
    }

private:
    const quint64 *m_bits = nullptr;
};

#include "core/text/Utf8Text.h"

#include <algorithm>
#include <atomic>

#include <QtAlgorithms>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/WorkerThreads.h"
#include "core/text/TextDecoding.h"

namespace {

using Bytes = const unsigned char *;

// The length of the run of ASCII bytes without a line break at b (at most n): each is
// one unit, itself. Sixteen bytes at a time where the processor has SSE2.
qsizetype plainRun(Bytes b, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        // A byte's high bit: not ASCII; a compare's 0xFF: a line break.
        const int stops =
            _mm_movemask_epi8(_mm_or_si128(v, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (stops != 0)
            return i + qCountTrailingZeroBits(quint32(stops));
    }
#endif
    while (i < n && b[i] < 0x80 && b[i] != '\r' && b[i] != '\n')
        ++i;
    return i;
}

// Widens the n plain ASCII bytes at b to units at out.
void widen(Bytes b, qsizetype n, char16_t *out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = b[i];
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The units a line break's byte at i stands for: CR LF is "\r" then "\n", a CR or an LF
// alone is both.
int lineBreakUnits(Bytes b, qsizetype n, qsizetype i)
{
    if (b[i] == '\n')
        return i > 0 && b[i - 1] == '\r' ? 1 : 2;
    return i + 1 < n && b[i + 1] == '\n' ? 1 : 2;
}

struct Survey
{
    qsizetype units = 0;
    qsizetype error = -1;
    bool outsideBasicPlane = false;
};

// Checks bytes [from, to) of the n bytes at b, which begin with a character, and counts the
// units they decode to.
Survey survey(Bytes b, qsizetype n, qsizetype from, qsizetype to)
{
    Survey s;
    qsizetype i = from;
    while (i < to) {
        const qsizetype run = plainRun(b + i, to - i);
        s.units += run;
        i += run;
        if (i >= to)
            break;
        const unsigned char c = b[i];
        if (c < 0x80) {
            s.units += c == '\n' || c == '\r' ? lineBreakUnits(b, n, i) : 1;
            ++i;
            continue;
        }
        const int length = TextDecoding::utf8SequenceLength(b + i, to - i);
        if (length == 0) {
            s.error = i;
            return s;
        }
        s.units += length == 4 ? 2 : 1;
        s.outsideBasicPlane = s.outsideBasicPlane || length == 4;
        i += length;
    }
    return s;
}

// Decodes the valid character at b[i] into out; returns its length in bytes and sets units.
int decodeAt(Bytes b, qsizetype n, qsizetype i, char16_t out[2], int &units)
{
    const unsigned char c = b[i];
    units = 1;
    if (c < 0x80) {
        if (c == '\n' || c == '\r') {
            units = lineBreakUnits(b, n, i);
            if (units == 2) {
                out[0] = u'\r';
                out[1] = u'\n';
            } else {
                out[0] = c;
            }
        } else {
            out[0] = c;
        }
        return 1;
    }
    if (c < 0xE0) {
        out[0] = char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F));
        return 2;
    }
    if (c < 0xF0) {
        out[0] = char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F));
        return 3;
    }
    const char32_t cp = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) | ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
    out[0] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
    out[1] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    units = 2;
    return 4;
}

} // namespace

Utf8Text::Utf8Text(QByteArrayView bytes, int jobs, qsizetype pieceBytes)
    : m_bytes(bytes)
{
    // No more threads than pieces.
    WorkerThreads threads(int(qMin<qsizetype>(jobs, bytes.size() / qMax<qsizetype>(pieceBytes, 1) + 1)));
    *this = Utf8Text(bytes, threads, pieceBytes);
}

Utf8Text::Utf8Text(QByteArrayView bytes, WorkerThreads &threads, qsizetype pieceBytes)
    : m_bytes(bytes)
{
    const auto *b = reinterpret_cast<Bytes>(bytes.data());
    const qsizetype n = bytes.size();
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype cut = start; cut < n;) {
        m_pieces.push_back({cut, 0, false});
        cut += qMax<qsizetype>(pieceBytes, 1);
        while (cut < n && (isContinuation(b[cut]) || (b[cut] == '\n' && b[cut - 1] == '\r')))
            ++cut;
    }
    const std::size_t pieces = m_pieces.size();
    m_pieces.push_back({n, 0, false});

    std::vector<Survey> surveys(pieces);
    std::atomic<std::size_t> next {0};
    const auto work = [&] {
        for (std::size_t k = next++; k < pieces; k = next++)
            surveys[k] = survey(b, n, m_pieces[k].byte, m_pieces[k + 1].byte);
    };
    if (pieces > 1)
        threads.runOnAll(work);
    else
        work();

    // Every piece begins a character, so the first bad byte of the first bad piece is the
    // first of the bytes.
    qsizetype unit = 0;
    for (std::size_t k = 0; k < pieces; ++k) {
        if (surveys[k].error >= 0) {
            m_errorOffset = surveys[k].error;
            m_pieces = {{n, 0, false}};
            return;
        }
        m_pieces[k].unit = unit;
        m_pieces[k].outsideBasicPlane = surveys[k].outsideBasicPlane;
        unit += surveys[k].units;
    }
    m_pieces.back().unit = unit;
}

unsigned char Utf8Text::badByte() const
{
    return ok() ? 0 : static_cast<unsigned char>(m_bytes[m_errorOffset]);
}

const Utf8Text::Piece &Utf8Text::pieceAt(qsizetype pos) const
{
    // The last piece that begins at or before pos; pieces are never empty.
    const auto after = std::upper_bound(m_pieces.begin(), m_pieces.end() - 1, pos,
                                        [](qsizetype p, const Piece &piece) { return p < piece.unit; });
    return after == m_pieces.begin() ? m_pieces.front() : *(after - 1);
}

void Utf8Text::decode(qsizetype from, qsizetype to, QString &out) const
{
    to = qMin(to, size());
    from = qBound<qsizetype>(0, from, to);
    out.resize(to - from);
    if (from == to)
        return;
    const auto *b = reinterpret_cast<Bytes>(m_bytes.data());
    const qsizetype n = m_bytes.size();
    const Piece &piece = pieceAt(from);
    qsizetype i = piece.byte;
    qsizetype unit = piece.unit;
    char16_t units[2];
    int count = 0;
    int length = 0;
    // Up to the character that holds unit from.
    for (;;) {
        const qsizetype run = plainRun(b + i, qMin(from - unit, n - i));
        unit += run;
        i += run;
        length = decodeAt(b, n, i, units, count);
        if (unit + count > from)
            break;
        unit += count;
        i += length;
    }
    auto *w = reinterpret_cast<char16_t *>(out.data());
    char16_t *const end = w + (to - from);
    // That character's units from from on, then whole characters.
    for (int k = int(from - unit); k < count && w < end; ++k)
        *w++ = units[k];
    i += length;
    while (w < end) {
        const qsizetype run = plainRun(b + i, qMin<qsizetype>(end - w, n - i));
        widen(b + i, run, w);
        w += run;
        i += run;
        if (w >= end)
            break;
        i += decodeAt(b, n, i, units, count);
        *w++ = units[0];
        if (count == 2 && w < end)
            *w++ = units[1];
    }
}

QString Utf8Text::toString() const
{
    QString text;
    decode(0, size(), text);
    return text;
}

bool Utf8Text::insidePair(qsizetype pos) const
{
    if (pos <= 0 || pos >= size())
        return false;
    const Piece &piece = pieceAt(pos);
    if (pos == piece.unit || !piece.outsideBasicPlane)
        return false;
    const auto *b = reinterpret_cast<Bytes>(m_bytes.data());
    const qsizetype n = m_bytes.size();
    qsizetype i = piece.byte;
    qsizetype unit = piece.unit;
    char16_t units[2];
    int count = 0;
    for (;;) {
        const qsizetype run = plainRun(b + i, qMin(pos - unit, n - i));
        unit += run;
        i += run;
        const int length = decodeAt(b, n, i, units, count);
        if (unit + count > pos)
            return length == 4 && unit + 1 == pos;
        unit += count;
        i += length;
    }
}

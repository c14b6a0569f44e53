#include "cli/StreamHost.h"

#include <cstring>

#include <QIODevice>

#include "core/text/TextDecoding.h"

namespace {

constexpr qsizetype kFlushAt = 1 << 16;

} // namespace

StreamHost::StreamHost(QIODevice &device)
    : m_device(device)
{
}

void StreamHost::appendOutput(QStringView text)
{
    // CR LF and a CR alone both become LF: "zhōnɡ\r wén" -> "zhōnɡ\n wén".
    QString lines;
    TextDecoding::appendWithLineFeeds(lines, text, m_afterCr);
    m_buffer += lines.toUtf8();
    if (!text.isEmpty())
        m_atLineStart = text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n');
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void StreamHost::appendEncoded(QByteArrayView bytes)
{
    m_buffer += bytes;
    if (!bytes.isEmpty()) {
        m_atLineStart = bytes.back() == '\n';
        m_afterCr = false;
    }
    if (m_buffer.size() >= kFlushAt)
        flush();
}

QByteArray StreamHost::encode(QStringView text)
{
    // CR LF and a CR alone both become LF. The bytes before the first CR stay where they
    // are; after it, each stretch up to the next CR moves down at once.
    QByteArray utf8 = text.toUtf8();
    char *const begin = utf8.data();
    const char *const end = begin + utf8.size();
    auto *cr = static_cast<char *>(std::memchr(begin, '\r', std::size_t(utf8.size())));
    if (!cr)
        return utf8;
    char *out = cr;
    const char *in = cr;
    while (in < end) {
        *out++ = '\n'; // for the CR at in
        ++in;
        if (in < end && *in == '\n')
            ++in;
        const auto *next = static_cast<const char *>(std::memchr(in, '\r', std::size_t(end - in)));
        const char *const stretchEnd = next ? next : end;
        std::memmove(out, in, std::size_t(stretchEnd - in));
        out += stretchEnd - in;
        in = stretchEnd;
    }
    utf8.truncate(out - begin);
    return utf8;
}

void StreamHost::endLine()
{
    if (m_atLineStart)
        return;
    m_buffer += '\n';
    m_atLineStart = true;
}

bool StreamHost::flush()
{
    if (!m_buffer.isEmpty() && !m_failed) {
        if (m_device.write(m_buffer) != m_buffer.size())
            m_failed = true;
    }
    m_buffer.clear();
    return !m_failed;
}

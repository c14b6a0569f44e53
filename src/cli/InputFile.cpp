#include "cli/InputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QFile>

#include "core/WorkerThreads.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 kLargeFile = qint64(2) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

InputFile::~InputFile()
{
    release();
}

bool InputFile::read(const QString &path, WorkerThreads &threads, QString &error)
{
    release();
    QFile file;
    const bool standardInput = path == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : path;
    const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                      : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (opened) {
        if (file.isSequential()) {
            readStream(file);
        } else {
            const qint64 size = file.size();
            const bool large = size >= kLargeFile;
            if (!large || !readLarge(file, size, threads)) {
                if (large)
                    file.seek(0);
                m_array = file.readAll();
            }
        }
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    error = QStringLiteral("cannot read %1: %2").arg(name, file.errorString());
    release();
    return false;
}

void InputFile::readStream(QFile &file)
{
    // A pipe's size is known only at its end: the first two megabytes go into an ordinary
    // array (a sentence needs no more), the rest into memory of its own that doubles.
    QByteArray first;
    while (first.size() < kLargeFile) {
        const QByteArray more = file.read(kLargeFile - first.size());
        if (more.isEmpty())
            break;
        first += more;
    }
    if (first.size() < kLargeFile || file.error() != QFileDevice::NoError || !allocate(std::size_t(kLargeFile) * 4)) {
        m_array = std::move(first);
        return;
    }
    std::memcpy(m_data, first.constData(), std::size_t(first.size()));
    m_size = first.size();
    first = QByteArray();
    for (;;) {
        if (std::size_t(m_size) == m_capacity) {
            InputFile larger;
            if (!larger.allocate(m_capacity * 2)) {
                // No more room of its own: the rest goes into an ordinary array.
                QByteArray whole(m_data, m_size);
                whole += file.readAll();
                release();
                m_array = std::move(whole);
                return;
            }
            std::memcpy(larger.m_data, m_data, std::size_t(m_size));
            std::swap(m_mapping, larger.m_mapping);
            std::swap(m_mappingSize, larger.m_mappingSize);
            std::swap(m_data, larger.m_data);
            std::swap(m_capacity, larger.m_capacity);
        }
        const qint64 got = file.read(m_data + m_size, qint64(m_capacity) - m_size);
        if (got <= 0)
            return; // the end, or an error that file reports
        m_size += got;
    }
}

bool InputFile::allocate(std::size_t capacity)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Whole huge pages, from a huge-page boundary on.
    capacity = (capacity + kHugePage - 1) & ~(kHugePage - 1);
    void *mapping = mmap(nullptr, capacity + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    release();
    m_mapping = mapping;
    m_mappingSize = capacity + kHugePage;
    m_capacity = capacity;
    const auto address = reinterpret_cast<std::uintptr_t>(m_mapping);
    m_data = reinterpret_cast<char *>((address + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1));
    madvise(m_data, capacity, MADV_HUGEPAGE);
    return true;
#else
    Q_UNUSED(capacity);
    return false;
#endif
}

bool InputFile::readLarge(QFile &file, qint64 size, WorkerThreads &threads)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (!allocate(std::size_t(size)))
        return false;
    // The threads read a part each: the kernel fills and copies the pages of every part
    // at once.
    const int fd = file.handle();
    const int parts = int(qBound(qint64(1), qint64(threads.count()), size / qint64(kHugePage) + 1));
    std::vector<char> whole(std::size_t(parts), 0);
    std::atomic<int> next {0};
    const auto readParts = [&] {
        for (int k = next++; k < parts; k = next++) {
            qint64 at = size * k / parts;
            const qint64 end = size * (k + 1) / parts;
            while (at < end) {
                const ssize_t got = pread(fd, m_data + at, std::size_t(end - at), off_t(at));
                if (got <= 0 && !(got < 0 && errno == EINTR))
                    break;
                at += got > 0 ? got : 0;
            }
            whole[std::size_t(k)] = at == end ? 1 : 0;
        }
    };
    if (parts > 1)
        threads.runOnAll(readParts);
    else
        readParts();
    m_size = qsizetype(size);
    char more = 0;
    const bool grew = file.seek(size) && file.read(&more, 1) == 1;
    if (grew || std::find(whole.begin(), whole.end(), 0) != whole.end()) {
        // The file changed while it was read, or a read failed: read it again from its
        // start into an ordinary array, which reports what went wrong.
        release();
        return false;
    }
    return true;
#else
    Q_UNUSED(file);
    Q_UNUSED(size);
    Q_UNUSED(threads);
    return false;
#endif
}

QByteArrayView InputFile::bytes() const
{
    return m_mapping ? QByteArrayView(m_data, m_size) : QByteArrayView(m_array);
}

QByteArray InputFile::sharedBytes() const
{
    return m_mapping ? QByteArray::fromRawData(m_data, m_size) : m_array;
}

void InputFile::release()
{
#if defined(Q_OS_LINUX)
    if (m_mapping)
        munmap(m_mapping, m_mappingSize);
#endif
    m_mapping = nullptr;
    m_mappingSize = 0;
    m_capacity = 0;
    m_data = nullptr;
    m_size = 0;
    m_array = QByteArray();
}

#include "cli/InputFile.h"

#include <cstdint>

#include <QFile>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

constexpr qint64 kLargeFile = qint64(2) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

InputFile::~InputFile()
{
    release();
}

bool InputFile::read(const QString &path, QString &error)
{
    release();
    QFile file;
    const bool standardInput = path == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : path;
    const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                      : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (opened) {
        const qint64 size = file.isSequential() ? 0 : file.size();
        if (size < kLargeFile || !readLarge(file, size))
            m_array = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    error = QStringLiteral("cannot read %1: %2").arg(name, file.errorString());
    release();
    return false;
}

bool InputFile::readLarge(QFile &file, qint64 size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Room for the file as it was measured and a little more, on whole huge pages.
    const std::size_t capacity = (std::size_t(size) + kHugePage) & ~(kHugePage - 1);
    m_mappingSize = capacity + kHugePage;
    m_mapping = mmap(nullptr, m_mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_mapping == MAP_FAILED) {
        m_mapping = nullptr;
        m_mappingSize = 0;
        return false;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(m_mapping);
    m_data = reinterpret_cast<char *>((address + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1));
    madvise(m_data, capacity, MADV_HUGEPAGE);
    m_size = 0;
    while (m_size < qsizetype(capacity)) {
        const qint64 got = file.read(m_data + m_size, qint64(capacity) - m_size);
        if (got <= 0)
            break;
        m_size += got;
    }
    if (m_size == qsizetype(capacity)) {
        // The file grew while it was read: the rest goes into an ordinary array.
        QByteArray whole(m_data, m_size);
        whole += file.readAll();
        release();
        m_array = std::move(whole);
    }
    return true;
#else
    Q_UNUSED(file);
    Q_UNUSED(size);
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
    m_data = nullptr;
    m_size = 0;
    m_array = QByteArray();
}

/*
 * Writes one output of the converter through a QIODevice: writeData loops over write() or send()
 * until every byte is out, and it remembers the first error. start() picks the kind of target by
 * stat(). Standard output, an existing device or FIFO, and a connected Unix socket are written
 * where they are. A regular file, or a name not yet taken, gets a new sibling file created with
 * O_EXCL. commit() must follow the writers: it closes the device, syncs and closes the descriptor,
 * and renames the sibling over the target. Until then the destructor unlinks the sibling. cause()
 * gives every failure message its wording.
 */
#include "cli/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Splits at the last slash: "lesson/out.txt" gives "lesson" and "out.txt" gives ".". A slash at 0
// gives "/", because first(0) would be empty.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

// Device and inode together identify a file, whatever names or links lead to it.
bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// Standard output is never owned, so it is not closed. m_temporary is cleared only by a successful
// rename, so an output that was never committed is removed here.
OutputFile::~OutputFile()
{
    if (m_ownsDescriptor && m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool OutputFile::start(const QString &path)
{
    // Both "-" and "" leave m_path empty, which means standard output everywhere below.
    m_path = path == QLatin1String("-") ? QString() : path;
    if (m_path.isEmpty()) {
        m_descriptor = STDOUT_FILENO;
        // Unbuffered: each write of a writer reaches writeData at once.
        m_started = QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return m_started;
    }

    const QByteArray name = QFile::encodeName(m_path);
    struct stat status = {};
    // stat() follows links, so a link to /dev/null is seen as the device it points to.
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            m_errorText = QStringLiteral("cannot write %1: it is a folder").arg(m_path);
            return false;
        }
        if (S_ISSOCK(status.st_mode)) {
            if (!openSocket(name))
                return false;
        } else if (!S_ISREG(status.st_mode)) {
            // A device or a FIFO is written where it is; truncating means nothing to it.
            m_descriptor = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (m_descriptor < 0)
                return fail(errno);
            m_ownsDescriptor = true;
        } else {
            char resolved[PATH_MAX];
            // The link is resolved so that the sibling is made next to the real file and the
            // rename replaces that file, not the link.
            if (!::realpath(name.constData(), resolved))
                return fail(errno);
            m_target = resolved;
        }
    } else if (errno == ENOENT) {
        struct stat link = {};
        // stat() failed with ENOENT, yet lstat() succeeds: the name is a link whose target is
        // missing.
        if (::lstat(name.constData(), &link) == 0) {
            m_errorText = QStringLiteral("cannot write %1: it is a link to a file that does not exist").arg(m_path);
            return false;
        }
        m_target = name;
    } else {
        return fail(errno);
    }

    if (!m_target.isEmpty()) {
        // The new file gets the permissions a new file gets here (the mode asked for,
        // less the user's mask); a file that existed keeps its own.
        for (int attempt = 0; attempt < 100 && m_descriptor < 0; ++attempt) {
            const QByteArray candidate =
                m_target + '.' + QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16);
            m_descriptor = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor >= 0)
                m_temporary = candidate;
            else if (errno != EEXIST)
                break;
        }
        if (m_descriptor < 0) {
            const int error = errno;
            const QString folder = QFile::decodeName(folderOf(m_target));
            // The target itself may be missing, so ENOENT here means its folder is: for
            // "lesson/out.txt" the message names "lesson".
            if (error == ENOENT)
                m_errorText = QStringLiteral("cannot write %1: the folder %2 does not exist").arg(m_path, folder);
            else if (error == EACCES || error == EPERM)
                m_errorText = QStringLiteral("cannot write %1: you have no permission to create files in the folder %2")
                                  .arg(m_path, folder);
            else
                return fail(error);
            return false;
        }
        m_ownsDescriptor = true;
        m_replacing = true;
        struct stat old = {};
        // Only an existing regular target passes its mode bits to the new file, including its
        // setuid, setgid and sticky bits. Only root can hand the new file to the old owner.
        if (::stat(m_target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::fchmod(m_descriptor, old.st_mode & 07777);
            if (::geteuid() == 0 && ::fchown(m_descriptor, old.st_uid, old.st_gid) != 0) {
                // Root writing another user's file: it stays root's when it cannot be given back.
            }
        }
    }
    m_started = QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_started;
}

bool OutputFile::openSocket(const QByteArray &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating zero, so a length equal to its size is
    // refused. The zeroed address supplies the terminator.
    if (std::size_t(path.size()) >= sizeof(address.sun_path))
        return fail(ENAMETOOLONG);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // Stream, then seqpacket, then datagram, each on a new descriptor; a refused one is closed
    // before the next type is tried.
    for (const int type : {SOCK_STREAM, SOCK_SEQPACKET, SOCK_DGRAM}) {
        m_descriptor = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (m_descriptor < 0)
            return fail(errno);
        m_ownsDescriptor = true;
        if (::connect(m_descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
            m_socket = true;
            return true;
        }
        const int error = errno;
        ::close(m_descriptor);
        m_descriptor = -1;
        m_ownsDescriptor = false;
        // A socket of another type answers EPROTOTYPE; the next type is tried.
        if (error != EPROTOTYPE)
            return fail(error);
    }
    // All three types answered EPROTOTYPE.
    return fail(EPROTOTYPE);
}

bool OutputFile::commit()
{
    // A second commit() returns at once.
    if (m_committed)
        return true;
    if (!m_started)
        return false;
    if (m_writeError != 0)
        return fail(m_writeError);
    // A writer may have closed the device already (the zip closes it with the document).
    if (isOpen())
        close();
    m_committed = true;
    // Standard output is not closed here.
    if (!m_ownsDescriptor)
        return true;
    // A full disk may be told only when the data reach it, at the sync or the close.
    if (m_replacing && ::fsync(m_descriptor) != 0 && errno != EINVAL)
        return fail(errno);
    const int closed = ::close(m_descriptor);
    m_descriptor = -1;
    // EINTR from close() is not counted as a failure.
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    if (m_replacing) {
        // The rename comes only after the data are synced and the descriptor is closed, so a
        // failure before it leaves the old file as it was.
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return fail(errno);
        // Cleared so that the destructor does not unlink the file now standing under the target's
        // name.
        m_temporary.clear();
    }
    return true;
}

qint64 OutputFile::readData(char *data, qint64 maxSize)
{
    Q_UNUSED(data);
    Q_UNUSED(maxSize);
    // The device is opened write-only; reading always fails.
    return -1;
}

qint64 OutputFile::writeData(const char *data, qint64 size)
{
    if (m_writeError != 0)
        return -1;
    qint64 done = 0;
    // write() and send() may take fewer bytes than asked, so the loop resumes at done. EINTR
    // retries the same stretch.
    while (done < size) {
        // A socket whose reader went away answers EPIPE instead of ending the program.
        const std::size_t left = std::size_t(size - done);
        const ssize_t wrote =
            m_socket ? ::send(m_descriptor, data + done, left, MSG_NOSIGNAL) : ::write(m_descriptor, data + done, left);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            // The first error sticks: every later write fails at once, and commit() reports this
            // error.
            m_writeError = errno;
            setErrorString(cause(m_writeError));
            return -1;
        }
        done += wrote;
    }
    return done;
}

bool OutputFile::seek(qint64 position)
{
    // Only the sibling file is seekable. The descriptor is moved first and must land exactly on
    // position before QIODevice's own position follows.
    if (!m_replacing || ::lseek(m_descriptor, position, SEEK_SET) != position)
        return false;
    return QIODevice::seek(position);
}

qint64 OutputFile::size() const
{
    struct stat status = {};
    // The size written so far to the sibling file; a stream reports 0.
    if (!m_replacing || ::fstat(m_descriptor, &status) != 0)
        return 0;
    return status.st_size;
}

bool OutputFile::fail(int errorNumber)
{
    m_errorText = QStringLiteral("cannot write %1: %2").arg(displayName(), cause(errorNumber));
    setErrorString(cause(errorNumber));
    return false;
}

QString OutputFile::displayName() const
{
    return m_path.isEmpty() ? QStringLiteral("the output") : m_path;
}

QString OutputFile::inputItWouldOverwrite(const QString &path, const QStringList &inputs)
{
    if (path.isEmpty() || path == QLatin1String("-"))
        return {};
    struct stat output = {};
    // A path that does not exist yet, or a character device, clashes with nothing.
    if (::stat(QFile::encodeName(path).constData(), &output) != 0 || S_ISCHR(output.st_mode))
        return {};
    for (const QString &input : inputs) {
        struct stat status = {};
        // For "-", standard input's own descriptor is examined, so "convert - -o a.txt < a.txt" is
        // caught.
        const int found = input == QLatin1String("-") ? ::fstat(STDIN_FILENO, &status)
                                                      : ::stat(QFile::encodeName(input).constData(), &status);
        if (found == 0 && sameFile(status, output))
            return input;
    }
    return {};
}

QString OutputFile::cause(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("your share of the disk (quota) is used up");
    case EACCES:
    case EPERM:
        return QStringLiteral("you have no permission to write there");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOENT:
        return QStringLiteral("a folder in its path does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of its path is not a folder");
    case EISDIR:
        return QStringLiteral("it is a folder");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case ELOOP:
        return QStringLiteral("the links in its path go round in a circle");
    case EFBIG:
        return QStringLiteral("the file would be larger than its disk allows");
    case EIO:
        return QStringLiteral("the disk reported a fault (input/output error)");
    case ECONNREFUSED:
        return QStringLiteral("nothing is listening on the socket");
    case ENXIO:
        return QStringLiteral("nothing is there to take the output");
    case EPIPE:
    case ECONNRESET:
        return QStringLiteral("the program reading the output has stopped");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("the file is in use");
    default:
        // Any other number falls back to the C library's text, in the local encoding.
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// Where the converter writes one output, as a device the writers stream into:
//   - "" or "-": standard output, as it is;
//   - a special file that exists (a terminal, /dev/null, a FIFO, a socket), also through a
//     link: written where it is, never replaced, so that "-o /dev/null" stays a device;
//   - anything else: a new file beside the named one, put in its place by commit() when
//     everything was written, so that a failure leaves the old file whole. A file that
//     existed keeps its permissions; a link to a file has its target replaced.
// Every failure is told in one line that names the cause as a user would look for it:
//   "cannot write out.txt: the disk is full"
//   "cannot write lesson/out.txt: the folder lesson does not exist"
class OutputFile final : public QIODevice
{
public:
    OutputFile() = default;
    ~OutputFile() override; // an output never committed is taken away again
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Opens path for writing; false with the reason in errorText().
    bool start(const QString &path);
    // Makes the output final: an ordinary file takes the place of the old one. False with
    // the reason in errorText(); a failed write before also fails here.
    bool commit();
    QString errorText() const { return m_errorText; }
    // Some of what was written did not get out; commit() tells why.
    bool failed() const { return m_writeError != 0; }

    // The input among inputs that path names, when writing path would overwrite it: the
    // same file, found through any name or link ("-" is standard input). Empty when none.
    // A character device (a terminal, /dev/null) is read and written independently and
    // never clashes; a path that does not exist yet clashes with nothing.
    //   ("lesson.txt", {"./lesson.txt"}) -> "./lesson.txt"
    static QString inputItWouldOverwrite(const QString &path, const QStringList &inputs);

    // A system error number in the user's words: ENOSPC -> "the disk is full".
    static QString cause(int errorNumber);

    bool isSequential() const override { return !m_replacing; }
    bool seek(qint64 position) override;
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(int errorNumber);
    bool openSocket(const QByteArray &path);
    QString displayName() const;

    QString m_path; // as given; empty for standard output
    QByteArray m_target; // the file replaced on commit
    QByteArray m_temporary; // the new file written beside it
    int m_descriptor = -1;
    bool m_ownsDescriptor = false;
    bool m_replacing = false;
    bool m_socket = false;
    bool m_started = false;
    bool m_committed = false;
    int m_writeError = 0; // the first write that failed
    QString m_errorText;
};

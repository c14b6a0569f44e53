#pragma once

#include <cstddef>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFile;
class WorkerThreads;

// One input of the converter, read whole: a file, or standard input for "-". A large file
// is read into memory of its own, asked of the system in huge pages where it offers them:
// on a virtual machine every first touch of an ordinary page is a costly fault, and the
// file is read before anything else can start.
class InputFile final
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // Reads path, or standard input for "-", a large file with the threads; false, with
    // the reason in error, when it cannot ("cannot read x.txt: No such file or
    // directory").
    bool read(const QString &path, WorkerThreads &threads, QString &error);
    QByteArrayView bytes() const;
    // The bytes as an array that does not own them, valid while this object holds them.
    QByteArray sharedBytes() const;
    // Lets the bytes go.
    void release();

private:
    bool readLarge(QFile &file, qint64 size, WorkerThreads &threads);
    void readStream(QFile &file);
    // Memory of its own for capacity bytes or more, in place of what is held; false when
    // the system has none to give (what is held then stays).
    bool allocate(std::size_t capacity);

    QByteArray m_array;
    void *m_mapping = nullptr;
    std::size_t m_mappingSize = 0;
    std::size_t m_capacity = 0; // of m_data
    char *m_data = nullptr; // in the mapping
    qsizetype m_size = 0;
};

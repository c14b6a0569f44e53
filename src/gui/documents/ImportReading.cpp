/*
 * Runs the file import on a detached std::thread. The thread reads the file in pieces, decodes it
 * with ImportedFile::fromBytes and fills a new QTextDocument through RichTextBox::fill, publishing
 * progress on a scale of 0 to kProgressScale. The thread and the ImportReading share one State
 * through a shared_ptr, so the state lives until whichever of them ends last. The results become
 * meaningful once finished is set under the mutex. The window polls waitForFinished, reads the
 * result accessors and takes the document. abandon only raises a flag that the thread checks
 * between steps; nothing joins or interrupts the thread.
 */
#include "gui/documents/ImportReading.h"

#include <atomic>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QWaitCondition>

#include "core/documents/TextFile.h"
#include "gui/documents/RichTextBox.h"

namespace {

// The shares of the progress strip: reading the bytes, making the text, formatting it.
constexpr int kReadEnd = 300;
// Progress marks: reading fills 0 to 300, decoding jumps to 450, and filling the document covers
// 450 to kProgressScale.
constexpr int kDecodeEnd = 450;

// 1 MiB per read, so abandonment and progress are checked between pieces.
constexpr qint64 kReadPiece = qint64(1) << 20;

} // namespace

// What the window and the reading thread share; the thread keeps it alive as long as it
// runs, whatever becomes of the ImportReading.
struct ImportReading::State
{
    // Guards finished and the handing over of the document; ended wakes the waiters when finished
    // turns true.
    QMutex mutex;
    QWaitCondition ended;
    bool finished = false;
    // Atomics, so the window can set abandoned and read progress without taking the mutex.
    std::atomic<bool> abandoned {false};
    std::atomic<int> progress {0};

    QString systemError;
    ImportedFile::Error error = ImportedFile::Error::None;
    qsizetype errorOffset = -1;
    qint64 fileSize = 0;
    qsizetype formatRanges = 0;
    bool formatsLeftOut = false;
    std::unique_ptr<QTextDocument> document;
};

ImportReading::ImportReading(const QString &path, const QTextEdit &box)
    : m_state(std::make_shared<State>())
{
    // The box's settings are copied here, on the window's thread; the lambda captures this copy by
    // value and never the widget.
    const RichTextBox::DocumentSettings settings = RichTextBox::settingsOf(box);
    // Kept so that the finished document can be moved to the thread that will use it.
    QThread *windowThread = QThread::currentThread();
    std::thread([state = m_state, path, settings, windowThread] {
        // Every early exit goes through end, so a waiter is always woken.
        const auto end = [&] {
            const QMutexLocker lock(&state->mutex);
            state->finished = true;
            state->ended.wakeAll();
        };
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state->systemError = file.errorString();
            return end();
        }
        state->fileSize = file.size();
        // The size is checked before reading; the loop below also caps the bytes in case the file
        // grows or reports a wrong size.
        if (state->fileSize > TextFile::kMaxBytes) {
            state->error = ImportedFile::Error::TooLarge;
            return end();
        }
        // Never more than the limit and one byte is read, whatever the file claims to be.
        QByteArray bytes;
        while (bytes.size() <= TextFile::kMaxBytes) {
            // Asks for at most what is left up to one byte past the limit. For example, with a
            // limit of L and L−10 bytes already read, the next request is at most 11 bytes.
            const QByteArray piece = file.read(qMin(kReadPiece, TextFile::kMaxBytes + 1 - bytes.size()));
            if (piece.isEmpty())
                break;
            bytes += piece;
            if (state->abandoned)
                return end();
            // A size of zero leaves progress at 0 rather than dividing by zero, and qMin holds it
            // at 300 if the file has grown.
            if (state->fileSize > 0)
                state->progress = int(qMin<qint64>(kReadEnd, bytes.size() * kReadEnd / state->fileSize));
        }
        if (file.error() != QFileDevice::NoError) {
            state->systemError = file.errorString();
            return end();
        }
        file.close();

        ImportedFile imported = ImportedFile::fromBytes(bytes);
        // The raw bytes are released once decoded, before the document is built.
        bytes = QByteArray();
        state->progress = kDecodeEnd;
        if (!imported.ok()) {
            state->error = imported.error;
            state->errorOffset = imported.errorOffset;
            state->fileSize = qMax<qint64>(state->fileSize, imported.text.size());
            return end();
        }
        if (state->abandoned)
            return end();

        auto document = std::make_unique<QTextDocument>();
        bool rtf = imported.kind == ImportedFile::Kind::Rtf;
        if (rtf) {
            state->formatRanges = RichTextBox::formatRanges(imported.document);
            // When there are too many format runs for the text's length, the RTF document is not
            // passed to fill, and only the plain text is laid out.
            state->formatsLeftOut = !keepsFormats(state->formatRanges, imported.text.size());
            rtf = !state->formatsLeftOut;
        }
        const bool made = RichTextBox::fill(
            *document, settings, imported.text, rtf ? &imported.document : nullptr,
            [&](qsizetype done, qsizetype total) {
                // Maps fill's done/total onto 450 to 1000. For example, 50 of 100 gives 450 +
                // 50·550/100 = 725. qMax avoids a division by zero on empty text. The callback
                // returns false once the import is abandoned.
                state->progress = kDecodeEnd + int(done * (kProgressScale - kDecodeEnd) / qMax<qsizetype>(total, 1));
                return !state->abandoned;
            });
        if (!made)
            return end();
        state->progress = kProgressScale;
        // The check of abandoned and the hand-over happen under the same mutex that abandon and
        // the destructor take. Either the thread sees the flag and drops the document, or the
        // destructor finds the stored document and deletes it.
        const QMutexLocker lock(&state->mutex);
        // Abandoned before this point, the document goes with the thread; else the window
        // takes it over (an object is handed on from its own thread only).
        if (!state->abandoned) {
            document->moveToThread(windowThread);
            state->document = std::move(document);
        }
        state->finished = true;
        state->ended.wakeAll();
    }).detach();
}

ImportReading::~ImportReading()
{
    abandon();
    // A document made after all is the window's to delete, on the window's thread.
    const QMutexLocker lock(&m_state->mutex);
    m_state->document.reset();
}

bool ImportReading::waitForFinished(int milliseconds)
{
    const QMutexLocker lock(&m_state->mutex);
    // Waits only while unfinished; after a timeout it returns the current flag, and the caller
    // polls again.
    if (!m_state->finished)
        m_state->ended.wait(&m_state->mutex, QDeadlineTimer(milliseconds));
    return m_state->finished;
}

int ImportReading::progress() const
{
    return m_state->progress;
}

void ImportReading::abandon()
{
    if (!m_state)
        return;
    const QMutexLocker lock(&m_state->mutex);
    m_state->abandoned = true;
}

bool ImportReading::ok() const
{
    const QMutexLocker lock(&m_state->mutex);
    // Needs a document still held, so after takeDocument this returns false.
    return m_state->finished && m_state->document;
}

QString ImportReading::systemError() const
{
    const QMutexLocker lock(&m_state->mutex);
    // The thread writes these fields without the mutex before finishing, so they are reported only
    // once finished is true.
    return m_state->finished ? m_state->systemError : QString();
}

ImportedFile::Error ImportReading::error() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->finished ? m_state->error : ImportedFile::Error::None;
}

qsizetype ImportReading::errorOffset() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->errorOffset;
}

qint64 ImportReading::fileSize() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->fileSize;
}

bool ImportReading::formatsLeftOut() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->finished && m_state->formatsLeftOut;
}

qsizetype ImportReading::formatRanges() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->formatRanges;
}

bool ImportReading::keepsFormats(qsizetype ranges, qsizetype characters)
{
    // For example, 30000 ranges over 1,000,000 characters exceed 20000, but 1,000,000 / 20 = 50000
    // ≥ 30000, so the formats are kept.
    return ranges <= kFewFormatRanges || ranges <= characters / kCharactersPerFormatRange;
}

QTextDocument *ImportReading::takeDocument()
{
    const QMutexLocker lock(&m_state->mutex);
    // release hands ownership to the caller; a second call returns null.
    return m_state->finished ? m_state->document.release() : nullptr;
}

#pragma once

#include <QByteArray>

#include "core/conversion/ConversionHost.h"

class QIODevice;

// Writes the output of conversions to a device as UTF-8, every line break as LF.
class StreamHost final : public ConversionHost
{
public:
    explicit StreamHost(QIODevice &device);

    void appendOutput(QStringView text) override;
    bool takesOutputAsItCloses() const override { return true; }
    // Output already encoded by encode().
    void appendEncoded(QByteArrayView bytes);
    // UTF-8 with every CR, or CR LF, as one LF: "zhōnɡ\r wén" -> "zhōnɡ\n wén". For text
    // that does not end between a CR and its LF (the chunked layouts write CR alone).
    static QByteArray encode(QStringView text);
    // Ends the line unless the output so far is empty or already ends with a line break,
    // so that the outputs of several inputs do not run together.
    void endLine();
    // Writes what is still buffered; false when the device refused some of it.
    bool flush();
    bool failed() const { return m_failed; }

private:
    QIODevice &m_device;
    QByteArray m_buffer;
    bool m_afterCr = false; // the last character written was a CR, its LF may follow
    bool m_atLineStart = true; // nothing written yet, or the last character was a line break
    bool m_failed = false;
};

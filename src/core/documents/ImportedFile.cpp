/*
 * Turns a file's bytes into an ImportedFile. The size limit is checked first, then the "{\rtf"
 * signature picks the RTF reader, and any other bytes go through TextFile::decode. Each failure
 * returns at once with error and errorOffset set.
 */
#include "core/documents/ImportedFile.h"

ImportedFile ImportedFile::fromBytes(const QByteArray &bytes)
{
    ImportedFile file;
    if (bytes.size() > TextFile::kMaxBytes) {
        file.error = Error::TooLarge;
        return file;
    }
    if (RtfReader::looksLikeRtf(bytes)) {
        file.kind = Kind::Rtf;
        RtfReader::Result result = RtfReader::read(bytes);
        if (!result.ok()) {
            // Every RTF error other than TooDeep is reported as RtfTruncated.
            file.error = result.error == RtfReader::Error::TooDeep ? Error::RtfTooDeep : Error::RtfTruncated;
            file.errorOffset = result.errorOffset;
            return file;
        }
        file.document = std::move(result.document);
        file.text = file.document.plainText();
        return file;
    }
    TextFile::Decoded decoded = TextFile::decode(bytes);
    // The detected encoding is kept even when decoding fails.
    file.encoding = decoded.encoding;
    if (!decoded.ok()) {
        file.error = decoded.error == TextFile::Error::Binary ? Error::Binary
            : decoded.error == TextFile::Error::TooLarge      ? Error::TooLarge
                                                              : Error::NotText;
        file.errorOffset = decoded.errorOffset;
        return file;
    }
    file.text = std::move(decoded.text);
    return file;
}

// Fuzz target: the check of a downloaded update package. The input is the file. Besides
// not crashing or hanging, whatever its records claim:
//   - a check told to stop before it starts never says Good;
//   - a Good zip names every entry it was refused for: refusals of one entry carry its
//     name, refusals of the whole archive none.
#include <atomic>
#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzCheck.h"
#include "core/update/UpdatePackage.h"

namespace {

const QString &filePath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("update_system.zip"));
    return path;
}

bool namesNoEntry(UpdatePackage::Verdict verdict)
{
    switch (verdict) {
    case UpdatePackage::Verdict::Good:
    case UpdatePackage::Verdict::NotAZip:
    case UpdatePackage::Verdict::NoEntries:
    case UpdatePackage::Verdict::Cancelled:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(filePath());
        YYX_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        YYX_FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    const UpdatePackage::Check check = UpdatePackage::check(filePath());
    if (namesNoEntry(check.verdict))
        YYX_FUZZ_CHECK(check.entryName.isEmpty());
    const std::atomic_bool stop {true};
    YYX_FUZZ_CHECK(!UpdatePackage::check(filePath(), &stop).isGood());
    return 0;
}

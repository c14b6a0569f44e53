/*
 * Returns the product's fixed strings; the version, update server, signing keys and application id
 * come from values the build defines. versionText gathers these, with a count of parsed keys, for
 * the --version output.
 */
#include "core/ProductInfo.h"

#include "core/update/UpdateSignature.h"

QString ProductInfo::name()
{
    return QStringLiteral("音韵星");
}

QString ProductInfo::version()
{
    // The project's version, given once in CMakeLists.txt.
    return QStringLiteral(YYX_VERSION);
}

QString ProductInfo::webSite()
{
    return QStringLiteral("https://www.yinyunxing.example/");
}

QString ProductInfo::updateServer()
{
    return QStringLiteral(YYX_UPDATE_SERVER);
}

QString ProductInfo::updatePublicKeys()
{
    // Joined by "|" in the build, where ";" separates list items.
    return QStringLiteral(YYX_UPDATE_PUBLIC_KEY).replace(QLatin1Char('|'), QLatin1Char(';'));
}

QString ProductInfo::versionText(const QString &programName)
{
    const QString server = updateServer();
    // Counts the keys as the entries that UpdateSignature parses from the ";" list.
    const qsizetype keys = UpdateSignature::parsePublicKeys(updatePublicKeys()).size();
    // The first arg fills %1 to %3 and the second fills %4 with the key count; an empty server
    // prints a note instead.
    return QStringLiteral("%1 %2\nupdate server: %3\nupdate signing keys: %4\n")
        .arg(programName, version(), server.isEmpty() ? QStringLiteral("none (built without one)") : server)
        .arg(keys);
}

QString ProductInfo::feedbackMail()
{
    return QStringLiteral("feedback@yinyunxing.example");
}

QString ProductInfo::feedbackSubject()
{
    return QStringLiteral("音韵星用户反馈");
}

QString ProductInfo::applicationId()
{
    return QStringLiteral(YYX_APPLICATION_ID);
}

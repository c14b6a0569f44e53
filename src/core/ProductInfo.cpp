#include "core/ProductInfo.h"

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
    return QStringLiteral("https://www.yinyunxing.example");
}

QString ProductInfo::feedbackMail()
{
    return QStringLiteral("feedback@yinyunxing.example");
}

QString ProductInfo::feedbackSubject()
{
    return QStringLiteral("音韵星用户反馈");
}

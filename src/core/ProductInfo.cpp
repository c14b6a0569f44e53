#include "core/ProductInfo.h"

QString ProductInfo::name()
{
    return QStringLiteral("音韵星");
}

QString ProductInfo::version()
{
    return QStringLiteral("2.2");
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

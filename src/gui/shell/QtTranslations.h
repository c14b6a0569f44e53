#pragma once

class QCoreApplication;

// Loads Qt's own Simplified Chinese translation, so that standard buttons read
// 确定, 取消, 是, 否. Returns false when the translation file is not installed.
bool installQtTranslations(QCoreApplication &app);

#include "MainWindow.h"

#include "ProductInfo.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductInfo::name());
}

MainWindow::~MainWindow() = default;

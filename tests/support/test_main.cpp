// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the window, audio and end-to-end test programs: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "assets/embedded_assets.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kivra::initEmbeddedAssets();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Test main of the number texts. The process takes its locale from the environment as the
// program does (QCoreApplication sets it on start), so that a run under LC_ALL=de_DE.UTF-8
// shows any text that follows the process's locale.
#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // An unknown locale leaves "C"; the test RunsUnderTheLocaleAsked reports it.
    }
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

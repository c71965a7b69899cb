// Runs every chosen test in a sandbox and a process of its own, so that no test sees another's files or singletons.

#include "CChild.h"
#include "Support.h"

#include <QCoreApplication>

#include <iostream>

namespace {

QStringList chosenTests(const QStringList& arguments)
{
    QStringList tests;
    QString suite;
    const QString listing =
        outputOf(QCoreApplication::applicationFilePath(), arguments + QStringList{"--gtest_list_tests"});
    for (const QString& line : listing.split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section('#', 0, 0).trimmed();
        if (line.startsWith(' '))
            tests << suite + name;
        else
            suite = name;
    }
    return tests;
}

int runEachInSandbox(const QStringList& arguments)
{
    const QStringList tests = chosenTests(arguments);
    QStringList failed;
    for (const QString& test : tests) {
        if (runInSandbox(arguments + QStringList{"--gtest_filter=" + test}) != 0)
            failed << test;
    }
    for (const QString& test : failed)
        std::cout << "FAILED: " << test.toStdString() << '\n';
    return !tests.isEmpty() && failed.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--role") == 0)
        return playRole(argv[2], argc, argv);

    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    testing::InitGoogleMock(&argc, argv);
    return isInSandbox() || GTEST_FLAG_GET(list_tests) ? RUN_ALL_TESTS() : runEachInSandbox(arguments);
}

/*
 * Uses the installed package as a client would: set up directories, initialise the root, show one
 * recorded message and release.
 */
#include <ksenv/ksenv.h>

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The working directory comes first, as initDirectories() creates relative paths.
    if (!KS::setWorkDir() || !initDirectories())
        return 1;

    KS::CEnv::instance()->init(); // throws when the installation is broken
    KS::getMsgService()->init();

    const int id = KS::getMsgService()->showMsg("可用资金不足", KS::MSG_TYPE_TRADE, vqservice::MSG_LEVEL_ERROR,
                                                /*record*/ true, /*popUp*/ false, "委托失败", /*isError*/ true);
    std::cout << KS::getConfig()->m_strCompany.toStdString() << ", message " << id << '\n';

    KS::CEnv::release(); // saves the message
}

/*
 * Follows the CEnv root through its life: no root exists at load, init() creates nine owned
 * objects once, and release() destroys them in a fixed order and clears the pointer. The library's
 * accessors create the root on demand, so the tests look at the raw pointer through CProbe when
 * they must not disturb it. countOfObjects() then tells how far init() has come.
 */
#include "support/CChild.h"
#include "support/Support.h"

#include <ksenv/ksenv.h>

#include <QApplication>
#include <QWidget>

namespace KS {
class ITradeClientAdaptor
{
};
} // namespace KS

namespace {

using namespace KS;

/// Reads the singleton's pointer as this program, not the library, is linked to it.
struct CProbe : utils::CSingletonT<CEnv>
{
    // Deriving from the singleton gives access to its pointer; calling instance() instead would
    // create the very root whose absence is checked.
    static CEnv* root() { return s_pInstance; }
};

/// In the order of their creation.
std::vector<const void*> ownedObjects()
{
    return {getConfig(),      getNetTime(),         getMsgService(),      getQuotersConfig(),   getTimeService(),
            getLocalConfig(), getAlgorithmConfig(), getLocalBinFileMd5(), getMarketNameConfig()};
}

size_t countOfObjects()
{
    // Each accessor yields null until init() has created its object, so the result runs from 0 to
    // 9.
    const std::vector<const void*> objects = ownedObjects();
    return objects.size() - std::count(objects.begin(), objects.end(), nullptr);
}

ROLE(keepMainWindow)
{
    qputenv("QT_QPA_PLATFORM", "minimal");
    const QApplication application(argc, argv);
    const QPointer<QWidget> window = new QWidget;
    CEnv::instance()->setMainWindow(window);
    CEnv::instance()->init();
    const bool remembered = CEnv::instance()->getMainWindow() == window;
    CEnv::release();
    // A QPointer turns null when its widget dies, so survivor is empty if release() deleted the
    // window. Otherwise survivor frees it, before the application goes.
    const std::unique_ptr<QWidget> survivor(window);
    return remembered && survivor ? 0 : 1;
}

TEST(Root, LoadingTheLibraryStartsNothing)
{
    EXPECT_EQ(CProbe::root(), nullptr);
    EXPECT_EQ(g_VQStdLogger, nullptr);
    // This directory has one entry per thread, so a size of 1 means that only the main thread
    // runs.
    EXPECT_THAT(entriesOf("/proc/self/task"), SizeIs(1));
}

TEST(Root, HostAndLibraryShareOneThatIsInitialisedOnce)
{
    CEnv::release();
    EXPECT_EQ(countOfObjects(), 0u);
    CEnv* root = CProbe::root();
    ASSERT_NE(root, nullptr) << "the library's accessors have created it";
    EXPECT_EQ(CEnv::instance(), root);
    // All nine objects are still null here, so initQuote() has to cope with being called before
    // init().
    root->initQuote();

    root->init();
    // Comparing addresses shows that the second init() keeps the objects instead of replacing
    // them.
    const std::vector<const void*> objects = ownedObjects();
    root->init();
    EXPECT_EQ(countOfObjects(), 9u);
    EXPECT_EQ(ownedObjects(), objects);
    EXPECT_THAT(root->children(), ElementsAre(getNetTime(), getMsgService(), getTimeService()));

    EXPECT_TRUE(getConfig()->versionValid());
    EXPECT_FALSE(getMarketNameConfig()->getDataMap().isEmpty());
    EXPECT_EQ(getLocalConfig()->timeTag, "");
    EXPECT_FALSE(getQuotersConfig()->getConfig().valid());
    root->initQuote();
    EXPECT_TRUE(getQuotersConfig()->getConfig().valid());

    CEnv::release();
    EXPECT_EQ(CProbe::root(), nullptr);
    EXPECT_EQ(countOfObjects(), 0u);
}

TEST(Root, DestroysWhatItOwnsInOrderAndNothingOfTheHosts)
{
    CEnv* root = CEnv::instance();
    ITradeClientAdaptor adaptor;
    root->setTradeClientAdaptor(&adaptor);
    root->init();
    EXPECT_EQ(root->getTradeClientAdaptor(), &adaptor);

    std::vector<std::string> destroyed;
    const std::pair<QObject*, const char*> objects[] = {
        {getConfig(), "config"},         {getNetTime(), "net time"},       {getMsgService(), "messages"},
        {getTimeService(), "clock"},     {getLocalConfig(), "table"},      {getAlgorithmConfig(), "table"},
        {getLocalBinFileMd5(), "table"}, {getMarketNameConfig(), "table"},
    };
    for (const auto& [object, name] : objects) {
        QObject::connect(object, &QObject::destroyed, [&, name = name] {
            destroyed.push_back(name);
            EXPECT_EQ(CEnv::instance(), root) << "no new root may come to life";
            // The config goes second. During the first signal its accessor still answers; from its
            // own signal on, it must already return null.
            EXPECT_EQ(getConfig() != nullptr, destroyed.size() == 1);
        });
    }

    CEnv::release();

    // The four tables share one name, so their order among themselves is left open.
    EXPECT_THAT(destroyed, ElementsAre("net time", "config", "messages", "table", "table", "table", "table", "clock"));
    EXPECT_EQ(CProbe::root(), nullptr);
    EXPECT_EQ(CChild::playing("keepMainWindow").finish(), 0);
}

TEST(Root, AThrowingStepPassesOnAndTheEarlierObjectsStay)
{
    // Ordered from the last step of init() to the first: the broken files stay in place, and each
    // new one stops init() before it reaches them. The number counts the objects that exist
    // afterwards.
    const std::tuple<const char*, const char*, size_t> breakages[] = {
        {"indexConfig/config.lua", "MarketNameConfig = { 5 }", 8},
        {"algorithms/broken.lua", "x = = 1", 6},
        {"config/config.lua", "x = = 1", 1},
    };
    for (const auto& [file, contents, objectsLeft] : breakages) {
        writeFile(file, contents);
        EXPECT_THAT([] { CEnv::instance()->init(); }, ThrowsMessage<std::exception>(HasSubstr(file)));
        // After a failure, a second init() neither throws nor creates the rest, so the count stays
        // as the failed run left it.
        CEnv::instance()->init();
        EXPECT_EQ(countOfObjects(), objectsLeft);
        CEnv::release();
    }
}

} // namespace

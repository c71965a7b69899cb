#pragma once

#include <ksenv_export.h>

#include <QString>

#include <string>

// Where things live. Every path is worked out anew from the executable's directory, so the host's application
// object must exist. Paths have native separators and no trailing one. Unless its comment says otherwise, a
// function creates nothing, names a missing directory like any other, and may be called from any thread.

namespace KS {

KSENV_EXPORT QString getAppBinDir(); ///< the executable's directory
KSENV_EXPORT QString getRootDir();   ///< its parent, the root of the installation

/// Makes getAppBinDir() the working directory, as CEnv::init and the configuration's writers need it.
/// False when that fails.
KSENV_EXPORT bool setWorkDir();

// Below the root.
KSENV_EXPORT QString getWin32BinDir();          ///< bin.win32
KSENV_EXPORT QString getConfigDir();            ///< config
KSENV_EXPORT QString getTranslationsDir();      ///< translations
KSENV_EXPORT QString getAgreementDir();         ///< agreement
KSENV_EXPORT QString getPluginDir();            ///< plugins
KSENV_EXPORT QString getZqAppDataDir();         ///< userdata
KSENV_EXPORT QString getResourceDir();          ///< resource
KSENV_EXPORT QString getAlgorithmConfigDir();   ///< algorithms
KSENV_EXPORT QString getDataDir();              ///< data
KSENV_EXPORT QString getExtendDataDir();        ///< data/EP
KSENV_EXPORT QString getExternalDataDir();      ///< datadir
KSENV_EXPORT QString getIndexConfigDir();       ///< indexConfig
KSENV_EXPORT QString getPythonDir();            ///< python
KSENV_EXPORT QString getThirdResourcesDir();    ///< thirdResources
KSENV_EXPORT QString getUpdateDir();            ///< updater
KSENV_EXPORT QString getDefaultDbfMonitorDir(); ///< export_data
KSENV_EXPORT QString getDefaultBatchOrderDir(); ///< batchOrder; created when it is missing
KSENV_EXPORT QString getMiniQuoteLogDir();      ///< miniQuote/userdata_mini/log, wherever the program is

// Below userdata. The user's name goes into the path unchecked.
KSENV_EXPORT QString getUserRootDir();                            ///< users
KSENV_EXPORT QString getUserLogDir();                             ///< log
KSENV_EXPORT QString getUserDir(QString user);                    ///< users/<user>
KSENV_EXPORT QString getLogDir(QString user);                     ///< users/<user>/orderFileBackUp
KSENV_EXPORT QString getComposeDbfBackupDir(const QString& user); ///< users/<user>/composeDbfFileBackUp

/// The folder from which the user last opened a file; empty when there is none.
KSENV_EXPORT QString getOpenFileDir();

/// Remembers the folder of `file`, for later runs too.
KSENV_EXPORT void setOpenFileDir(const QString& file);

/// Whether the installation has a miniQuotePath.ini, which can move the mini-quote program.
KSENV_EXPORT bool hasMiniQuoteConfig();

/// Works out the two paths below; call it before other threads read them. With `mustExist`, a missing program
/// gives false, empties its path and leaves the user-data path as it was.
KSENV_EXPORT bool initMiniQuotePath(bool mustExist);
KSENV_EXPORT QString getMiniQuotePath();    ///< the program; empty before initMiniQuotePath
KSENV_EXPORT QString getMiniUserDataPath(); ///< its user data; empty before initMiniQuotePath

/// Creates users, dumps, data and log below getMiniUserDataPath(), and nothing while that is empty. Reports no
/// failure to create one, but throws boost::filesystem::filesystem_error when a path cannot be examined.
KSENV_EXPORT void createMiniQuotePath();

/// The Python interpreter that comes with the mini-quote program, in UTF-8.
KSENV_EXPORT std::string getPythonPath();

/// The path in the form to hand to code that works in GBK. A QString has no encoding, so that is the path itself.
KSENV_EXPORT QString transUTF8DirToGbk(QString dir);

} // namespace KS

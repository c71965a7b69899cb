/*
 * Finds a numbered text by parsing the table file and choosing between the requested section and
 * the default one.
 */
#include <ksplatform/text/StringTable.h>

#include <ksplatform/files/Paths.h>
#include <ksplatform/text/Configuration.h>

QString JW::getStringTable(QString table, int entry)
{
    const utils::Configuration tables(utils::getInstallationDir() + "/config/stringtable.ini", false);
    const std::string section = table.toStdString();
    const std::string key = std::to_string(entry);
    // The key's presence decides, so an entry left blank in its own section stays blank.
    return QString::fromStdString(tables.read(tables.contains(section, key) ? section : "default", key));
}

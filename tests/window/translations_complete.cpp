// Every shipped language is complete: each message of its .ts file has a finished translation,
// none is unfinished, vanished or obsolete, and lupdate run on the sources now finds no text
// the file lacks.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>
#include <string>
#include <utility>

#include "platform/language.h"

namespace {

using TMessage = std::pair<std::string, std::string>;  // context, source

struct TTsFile {
    std::set<TMessage> messages;
    std::set<TMessage> unfinished;  // untranslated, unfinished, vanished or obsolete
    std::string language;
    std::string error;
};

TTsFile ReadTs(const QString& path)
{
    TTsFile ts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ts.error = "cannot read " + path.toStdString();
        return ts;
    }
    QXmlStreamReader xml(&f);
    std::string context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"TS") {
            ts.language = xml.attributes().value("language").toString().toStdString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == u"source") {
            source = xml.readElementText().toStdString();
            ts.messages.insert({context, source});
        } else if (xml.name() == u"translation") {
            const bool marked = !xml.attributes().value("type").isEmpty();
            const bool empty = xml.readElementText().isEmpty();
            if (marked || empty)
                ts.unfinished.insert({context, source});
        }
    }
    if (xml.hasError())
        ts.error = path.toStdString() + ": " + xml.errorString().toStdString();
    return ts;
}

QString Shipped(const std::string& lang)
{
    return QString::fromStdString(std::string(PEBBLORAMA_SOURCE_DIR) + "/translations/pebblorama_" + lang + ".ts");
}

}  // namespace

TEST(Translations, EveryShippedMessageIsFinished)
{
    for (const std::string& lang : Languages) {
        const TTsFile ts = ReadTs(Shipped(lang));
        ASSERT_EQ(ts.error, "") << lang;
        EXPECT_EQ(ts.language, lang);
        EXPECT_FALSE(ts.messages.empty()) << lang;
        for (const auto& [context, source] : ts.unfinished)
            ADD_FAILURE() << lang << ": not finished: " << context << ": " << source;
    }
}

// lupdate into a fresh file, from the sources as they are now: every text it finds is in each
// shipped file, and each shipped file holds no text the sources no longer have.
TEST(Translations, EverySourceTextIsInEveryLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fresh = dir.filePath("fresh.ts");
    QProcess lupdate;
    lupdate.setWorkingDirectory(PEBBLORAMA_SOURCE_DIR);
    QStringList args = QString(PEBBLORAMA_LUPDATE_OPTIONS).split('|');
    args << QString("@") + PEBBLORAMA_TR_LIST << "-ts" << fresh;
    lupdate.start(PEBBLORAMA_LUPDATE, args);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const TTsFile now = ReadTs(fresh);
    ASSERT_EQ(now.error, "");
    ASSERT_FALSE(now.messages.empty());
    for (const std::string& lang : Languages) {
        const TTsFile ts = ReadTs(Shipped(lang));
        for (const auto& m : now.messages)
            if (!ts.messages.count(m))
                ADD_FAILURE() << lang << ": missing: " << m.first << ": " << m.second;
        for (const auto& m : ts.messages)
            if (!now.messages.count(m))
                ADD_FAILURE() << lang << ": no longer in the sources: " << m.first << ": " << m.second;
    }
}

#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "core/texts.h"

std::string TCommandLine::Value(const std::string& name) const
{
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

namespace {
// Options that the application object takes out of the command line once it is created; they
// may come in either order with ours, so the parser has to know them.
const char* const ToolkitValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "geometry", "qwindowicon", "icon",
                                           "qwindowtitle", "title", "session", "display", "name", "visual",
                                           "style", "stylesheet", "qmljsdebugger"};
const char* const ToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string BaseName(const char* argv0)
{
    const std::string s = argv0 ? argv0 : "";
    const auto slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}
}  // namespace

TCommandLine ParseCommandLine(int argc, const char* const* argv, const std::vector<TCommandOption>& options,
                              const std::string& description)
{
    QCommandLineParser parser;
    // "-display :1" and the like are single-dash words, as the toolkit has always taken them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Q(description));
    for (const TCommandOption& o : options) {
        QStringList names;
        if (!o.shortName.empty())
            names << Q(o.shortName);
        names << Q(o.name);
        parser.addOption(QCommandLineOption(names, Q(o.help), Q(o.valueName)));
    }
    for (const char* name : ToolkitValueOptions) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : ToolkitSwitches) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    QStringList args;
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        args << QString();

    TCommandLine line;
    // The parser's own usage line names the program only through an application object, which
    // does not exist yet; ours names it by argument 0's last part.
    const std::string text = parser.helpText().toStdString();
    const auto eol = text.find('\n');
    std::string rest = eol == std::string::npos ? "\n" : text.substr(eol);
    // The parser's heading is in Qt's translations, which need an application object too.
    if (const auto at = rest.find("\nOptions:\n"); at != std::string::npos)
        rest.replace(at + 1, 8, TR("CommandLine", "Options:"));
    line.helpText =
        Fill(TR("CommandLine", "Usage: %1 [options]"), BaseName(argc > 0 && argv ? argv[0] : nullptr)) + rest;
    if (!parser.parse(args)) {
        line.error = parser.unknownOptionNames().isEmpty()
                         ? parser.errorText().toStdString()
                         : Fill(TR("CommandLine", "Unknown option '%1'."), parser.unknownOptionNames().first().toStdString());
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.error = Fill(TR("CommandLine", "Unexpected argument '%1'."), parser.positionalArguments().first().toStdString());
        return line;
    }
    // An option given twice is a mistake, not a choice between its values.
    for (const TCommandOption& o : options) {
        int given = 0;
        for (const QString& n : parser.optionNames())
            given += n == Q(o.name) || (!o.shortName.empty() && n == Q(o.shortName));
        if (given > 1) {
            line.error = Fill(TR("CommandLine", "The option '--%1' is given more than once."), o.name);
            return line;
        }
    }
    for (const TCommandOption& o : options) {
        if (!parser.isSet(Q(o.name)))
            continue;
        line.values[o.name] = o.valueName.empty() ? std::string() : parser.value(Q(o.name)).toStdString();
    }
    return line;
}

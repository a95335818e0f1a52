// The viewer's options through Qt's command-line parser, without an application object (no
// display is needed to answer --help or --version).
#include "app/command_options.h"

#include <iostream>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

namespace kivo {

const char* const KivoHelpText =
    R"(Usage: kivo [--help] [--version] [--watch] [--] [FILE.t3g [MODE]]

Shows a scene of T3G models lit by OpenGL (the window is in Russian).
Without FILE.t3g an open dialog asks for the file; with it, the file is loaded as object 1.
MODE, the control mode to start in: 1 moves the models by the mouse, 2 turns them by the
mouse, 3 moves them by the keyboard; any other number keeps the start mode, turning by the
keyboard. Further arguments are ignored.

Options:
  -h, --help     Show this text and exit.
  -V, --version  Show the version and exit.
  --watch        Follow the files on disk: whenever a file of the scene changes (a write, a
                 replace by rename, a delete and a new file), the scene is loaded again from
                 all its files in their order, once the file stands still. Turns and moves
                 start over; the control mode, lights, material and window stay. A file that
                 does not load completely keeps the scene as it was and is named on standard
                 error and in the window's title. Files merged or opened later are followed
                 too ("Загрузить" replaces them).
  --             End the options: a FILE.t3g whose name begins with "-" opens as a file.

Qt's own options (-platform, -style, -geometry, ...) are taken before FILE.t3g.
)";

const char* const KivoVersionText = "kivo (Kivo) " KIVO_VERSION "\n";

namespace {

// The options QGuiApplication and QApplication take from the command line themselves, and
// whether each takes a value; they pass here untouched.
struct QtOption {
  const char* Name;
  bool TakesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true},    {"title", true},
    {"qwindowicon", true},     {"icon", true},
    {"display", true},         {"style", true},
    {"stylesheet", true},      {"session", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The argument that spelled an unknown option's name, as the user typed it.
std::string SpelledAs(const QString& name, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    QString argument = QFile::decodeName(argv[i]);
    if (argument == QLatin1String("--")) break;
    if (!argument.startsWith('-')) continue;
    QString spelled = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    spelled = spelled.section('=', 0, 0);
    if (spelled == name) return argv[i];
  }
  return '-' + name.toStdString();
}

}  // namespace

KivoOptions ParseKivoOptions(int argc, const char* const* argv) {
  QCommandLineParser parser;
  // "-platform" is one option, as Qt spells its own, not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // The options come first: after the file everything is an argument ("kivo m.t3g -1").
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"V", "version"});
  const QCommandLineOption watch(QStringLiteral("watch"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(watch);
  for (const QtOption& option : QtOptions) {
    QCommandLineOption qt(QString::fromLatin1(option.Name));
    if (option.TakesValue) qt.setValueName("value");
    parser.addOption(qt);
  }

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  if (arguments.isEmpty()) arguments << QStringLiteral("kivo");

  KivoOptions result;
  if (!parser.parse(arguments)) {
    result.Do = KivoOptions::Action::Refuse;
    const QStringList unknown = parser.unknownOptionNames();
    result.Message = unknown.isEmpty()
                         ? "kivo: " + parser.errorText().toStdString()
                         : "kivo: unknown option '" + SpelledAs(unknown.first(), argc, argv) + "'";
    result.Message += " (see kivo --help)\n";
    return result;
  }
  if (parser.isSet(help)) {
    result.Do = KivoOptions::Action::Help;
    return result;
  }
  if (parser.isSet(version)) {
    result.Do = KivoOptions::Action::Version;
    return result;
  }
  result.Watch = parser.isSet(watch);
  // The arguments are the last ones of argv (nothing after the first of them is an option);
  // they are taken from argv itself so that a name in any encoding stays the bytes it was.
  const qsizetype count = parser.positionalArguments().size();
  for (qsizetype i = argc - count; i < argc; ++i) result.Arguments.emplace_back(argv[i]);
  return result;
}

int AnswerKivoOptions(const KivoOptions& options) {
  switch (options.Do) {
    case KivoOptions::Action::Help: std::cout << KivoHelpText; return 0;
    case KivoOptions::Action::Version: std::cout << KivoVersionText; return 0;
    case KivoOptions::Action::Refuse: std::cerr << options.Message; return 2;
    case KivoOptions::Action::Run: break;
  }
  return 0;
}

}  // namespace kivo

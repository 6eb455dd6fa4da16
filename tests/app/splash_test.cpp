// The splash window as a drawing surface (sizes, pictures, copies, the drawing modes, pauses
// that a click ends) and the splash at start-up, in normal and in test mode.

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "core/splash_script.h"
#include "core/splash_style.h"
#include "gui_fixture.h"
#include "program_folder_fixture.h"
#include "scripted_interaction.h"
#include "shell/program.h"
#include "shell/splash_window.h"

namespace tb::test {

namespace {

// The colour a freshly sized surface is filled with; the tests count it to find pixels a step left
// untouched, and it fixes the expected results below: invert gives 255 - 96 = 159 per channel, and
// AND with blue gives (0, 0, 96).
const QRgb kGrey = qRgb(96, 96, 96);

// A picture of the splash folder: the left half red, the right half blue.
void WritePicture(const std::filesystem::path& path, int width, int height) {
  // Paths such as "splash/pic.png" point into a folder the fresh temporary folder lacks, so it is
  // made first.
  std::filesystem::create_directories(path.parent_path());
  // Blue first, then red over the left width / 2 columns: for width 40, columns 0 to 19 are red
  // and 20 to 39 blue; an odd width leaves the extra column blue.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  // QVERIFY in a void helper returns from the helper only; the failure is still recorded against
  // the running test.
  QVERIFY(image.save(QString::fromStdString(path.string()), "PNG"));
}

// Counts the canvas pixels inside a rectangle that have this colour.
int Count(const QImage& canvas, const QRect& area, QRgb colour) {
  int count = 0;
  // QRect's bottom() and right() are inclusive, so the loops cover exactly width by height pixels:
  // QRect(100, 50, 10, 20) reads x 100 to 109 and y 50 to 69, 200 pixels.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Only the RGB bits are compared, so the alpha byte of the canvas format cannot spoil a
      // match.
      if ((canvas.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    }
  }
  return count;
}

// Clicks every splash window on screen, again and again, for the test mode's steps.
class AutoClicker {
 public:
  AutoClicker() {
    // The timer fires only while an event loop runs, so clicks arrive while the program under test
    // waits inside its own loop, for example during a splash pause.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only visible windows named "formSplash" are clicked, so other top-level windows are left
        // alone.
        if (window->objectName() == QStringLiteral("formSplash") && window->isVisible()) {
          QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
          ++Clicks;
        }
      }
    });
    // A 5 ms period keeps each click-waiting step short without stalling the loop.
    timer_.start(5);
  }
  // Read by the test afterwards; more than zero shows that a splash window was on screen and
  // clicked.
  int Clicks = 0;

 private:
  // Owned by the clicker, so the clicking stops when the clicker goes out of scope.
  QTimer timer_;
};

// Builds a temporary program folder, lets the caller write files into it, and only then starts a
// program whose dialogs go to a scripted interaction.
struct Start {
  explicit Start(const std::function<void(TempProgramFolder&)>& prepare) {
    // The callback runs before Run, so the files it writes are on disk when start-up looks for
    // them.
    prepare(Folder);
    // Set before Run so the message boxes and file dialogs raised during start-up are recorded in
    // Script instead of being shown.
    program.Interaction().Script = &Script;
  }
  StartupResult Run(const std::string& commandLine) {
    return program.Start(Folder.Path(), commandLine);
  }
  std::string Log() {
    // Flushed first so the file holds every line logged so far.
    program.Session().Log.FlushLog();
    return ReadFile(Folder.In(std::string(kLogFileName)));
  }
  TempProgramFolder Folder;
  FixedClock Clock;
  ScriptedInteraction Script;
  // Members are built in declaration order, so Clock already exists when program is initialised
  // from it.
  app::Program program{Clock};
};

}  // namespace

class SplashTest : public QObject {
  Q_OBJECT

 private slots:
  void TheSurfaceTakesItsSizeAndPictures() {
    TempProgramFolder folder(false);
    WritePicture(folder.In("Pic.png"), 40, 20);
    WriteFile(folder.In("junk.png"), "this is no picture");
    // The window finds its pictures in this folder.
    app::SplashWindow window(folder.Path());
    QVERIFY(window.SizeSurface(200, 100, false));
    // The window is four pixels wider and taller than the 200 by 100 surface.
    QCOMPARE(window.size(), QSize(204, 104));
    QCOMPARE(window.SurfaceWidth(), 200);
    // A newly sized surface is grey everywhere: 200 * 100 pixels.
    QCOMPARE(Count(window.Canvas(), QRect(0, 0, 200, 100), kGrey), 200 * 100);

    // The three outcomes: no such file, a file that is no image, and a real picture found under a
    // differently cased name.
    QCOMPARE(window.LoadPicture("nothing.png"), SplashPicture::Missing);
    QCOMPARE(window.LoadPicture("junk.png"), SplashPicture::NotAPicture);
    QCOMPARE(window.LoadPicture("pic.PNG"), SplashPicture::Loaded);  // letter case ignored
    QCOMPARE(window.PictureWidth(), 40);
    QCOMPARE(window.PictureHeight(), 20);

    // Read as source x 10, y 0, 20 by 20, placed at 100, 50: source columns 10 to 19 are red and
    // 20 to 29 blue, so target columns 100 to 109 turn red and 110 to 119 blue.
    window.CopyRegion(10, 0, 20, 20, 100, 50);  // ten red columns, then ten blue
    QCOMPARE(Count(window.Canvas(), QRect(100, 50, 10, 20), qRgb(255, 0, 0)), 200);
    QCOMPARE(Count(window.Canvas(), QRect(110, 50, 10, 20), qRgb(0, 0, 255)), 200);
    // Columns 120 to 129 stay grey, so exactly 20 columns were copied.
    QCOMPARE(Count(window.Canvas(), QRect(120, 50, 10, 20), kGrey), 200);
  }

  void EveryDrawingModeDrawsAsItSays() {
    TempProgramFolder folder(false);
    app::SplashWindow window(folder.Path());
    window.SizeSurface(300, 60, false);
    const SplashFont font{true, false, 14};
    const SplashTextSize size = window.MeasureText("HHHH", font);
    QVERIFY(size.Width > 20 && size.Height > 10);
    // The box is where the text is drawn; area is its pixel count for the whole-box checks.
    const QRect box(10, 10, size.Width, size.Height);
    const int area = size.Width * size.Height;

    window.DrawText(10, 10, "HHHH", font, SplashRgb(255, 0, 0), kPenNull);
    // The null pen leaves every pixel of the box grey.
    QCOMPARE(Count(window.Canvas(), box, kGrey), area);

    window.DrawText(10, 10, "HHHH", font, SplashRgb(255, 0, 0), kPenInvert);
    // Invert ignores the given red and turns the whole box, not only the glyphs, to 159, 159, 159.
    QCOMPARE(Count(window.Canvas(), box, qRgb(159, 159, 159)), area);
    window.DrawText(10, 10, "HHHH", font, SplashRgb(255, 0, 0), kPenInvert);
    // A second invert restores the grey, so inversion undoes itself.
    QCOMPARE(Count(window.Canvas(), box, kGrey), area);

    // AND: the glyphs in blue keep only the blue of the picture; the rest stays.
    window.DrawText(10, 10, "HHHH", font, SplashRgb(0, 0, 255), kPenAnd);
    const int anded = Count(window.Canvas(), box, qRgb(0, 0, 96));
    // At least 20 glyph pixels took the ANDed colour.
    QVERIFY(anded > 20);
    QVERIFY(Count(window.Canvas(), box, kGrey) > anded);  // between the glyphs
    // The count over the whole surface equals the count in the box, so nothing outside the box
    // changed.
    QCOMPARE(Count(window.Canvas(), QRect(0, 0, 300, 60), qRgb(0, 0, 96)), anded);

    // OR with white glyphs, further right; DRAW and the fixed colours.
    window.DrawText(120, 10, "HHHH", font, SplashRgb(255, 255, 255), kPenOr);
    // White ORed with grey gives white on the glyphs; x 120 keeps these off the earlier text.
    QVERIFY(Count(window.Canvas(), QRect(120, 10, size.Width, size.Height), qRgb(255, 255, 255)) >
            20);
    window.DrawText(200, 10, "H", font, SplashRgb(0, 255, 0), kPenDraw);
    // One "H" is about a quarter of the measured "HHHH", so this box holds just the single glyph.
    QVERIFY(Count(window.Canvas(), QRect(200, 10, size.Width / 4, size.Height), qRgb(0, 255, 0)) >
            5);
    window.DrawText(240, 10, "H", font, SplashRgb(0, 255, 0), kPenBlack);
    QVERIFY(Count(window.Canvas(), QRect(240, 10, size.Width / 4, size.Height), qRgb(0, 0, 0)) > 5);
    // The black pen ignores the green it is given: the glyphs are black and no green pixel
    // appears.
    QCOMPARE(Count(window.Canvas(), QRect(240, 10, size.Width / 4, size.Height), qRgb(0, 255, 0)),
             0);
  }

  void AClickEndsAPause() {
    TempProgramFolder folder(false);
    app::SplashWindow window(folder.Path());
    // Shown so the delayed click can reach it.
    window.ShowWindow();
    // The click is delivered 50 ms later while Wait runs the event loop.
    QTimer::singleShot(50, &window, [&] { QTest::mouseClick(&window, Qt::LeftButton); });
    QElapsedTimer clock;
    clock.start();
    // Wait takes seconds: 5 here, yet under two seconds pass because the click ends it.
    window.Wait(5);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(window.Clicked());
    // The click flag stays set until cleared, and is cleared here before the next pause.
    window.ClearClicked();
    clock.restart();
    window.Wait(0.1);  // and a pause without a click lasts its time
    // At least 90 ms of the 100 ms pause, which leaves room for the coarseness of timers.
    QVERIFY(clock.elapsed() >= 90);
    window.HideWindow();
    // Returns at once for a hidden window; if it waited, the test would hang.
    window.WaitForClick();  // a hidden window waits for nothing
  }

  void TheShippedScriptsDrawTheirPictures() {
    app::SplashWindow window(ShippedDataFolder() / "splash");
    SplashStyles styles = InitialSplashStyles();
    double noPauses = 0;
    SplashScriptRun run;
    run.ScriptName = "dunes.dtb";
    // Passed by pointer, so noPauses must outlive the call to RunSplashScript.
    run.PauseAllowance = &noPauses;
    const auto bytes = ReadFileBytes(ShippedDataFolder() / "splash" / "dunes.dtb");
    // The read can fail, so the result is checked before it is dereferenced.
    QVERIFY(bytes);
    const SplashScriptResult result = RunSplashScript(run, *bytes, styles, window);
    QCOMPARE(int(result.Outcome), int(SplashOutcome::Finished));
    // Four pixels over 400 by 240, so the script sized the surface to 400 by 240.
    QCOMPARE(window.size(), QSize(404, 244));
    QVERIFY(window.isVisible());
    // Under 100 grey pixels of 96000 means the script painted nearly the whole surface.
    QVERIFY(Count(window.Canvas(), QRect(0, 0, 400, 240), kGrey) < 100);
  }

  void StartUpPlaysAScriptAndTakesTheWindowAwayWithTheLoadingWindow() {
    Start start([](TempProgramFolder& folder) {
      WritePicture(folder.In("splash/pic.png"), 120, 60);
      WriteFile(folder.In("splash/quick.dtb"),
                CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<WRITE> hello"}));
    });
    QCOMPARE(start.Run(""), StartupResult::Ready);
    QVERIFY(!start.program.Splash());  // gone once the main window is shown
    QVERIFY(start.program.Main()->isVisible());
    // The log is RTF, so the script's name sits inside a colour group.
    QVERIFY(start.Log().find("Playing splash script {\\cf2 quick.dtb}") != std::string::npos);

    // A broken script is skipped with a log line; start-up goes on.
    Start broken([](TempProgramFolder& folder) {
      // The picture the script names does not exist, so its first command fails.
      WriteFile(folder.In("splash/bad.dtb"), CrLf({"<IMAGE> missing.png", "<DISPLAY>"}));
    });
    QCOMPARE(broken.Run(""), StartupResult::Ready);
    // In normal start-up a broken script shows no message box; the error only reaches the log.
    QVERIFY(broken.Script.Messages.empty());
    QVERIFY(broken.Log().find("Splash script bad.dtb, command 1: Cannot locate source image") !=
            std::string::npos);
  }

  void TestModeStepsThroughTheScriptAndEndsTheProgram() {
    // Without a script to test (the dialog cancelled) the program starts as usual.
    Start cancelled([](TempProgramFolder& folder) {
      WritePicture(folder.In("splash/pic.png"), 120, 60);
      WriteFile(folder.In("splash/steps.dtb"), CrLf({"<IMAGE> pic.png", "<DISPLAY>"}));
    });
    // The script holds no answer for the file dialog, so the dialog is cancelled and start-up goes
    // on to the main window.
    QCOMPARE(cancelled.Run("-testscript"), StartupResult::Ready);
    QCOMPARE(cancelled.Script.FileDialogs.size(), std::size_t{1});
    QCOMPARE(cancelled.Script.FileDialogs[0].Title, std::string("Select a splash screen to debug"));
    QVERIFY(cancelled.program.Main()->isVisible());

    Start start([](TempProgramFolder& folder) {
      WritePicture(folder.In("splash/pic.png"), 120, 60);
      WriteFile(folder.In("splash/steps.dtb"),
                CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<WRITE> one", "<PAUSE> 9"}));
      // This folder holds a bad script too, but only the named steps.dtb is played.
      WriteFile(folder.In("splash/bad.dtb"), CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 11"}));
    });
    // Started before Run so it can click through each pause the test mode waits on.
    AutoClicker clicker;
    // In test mode the program ends after the script instead of becoming ready.
    QCOMPARE(start.Run("-testscript steps.dtb"), StartupResult::Exit);
    QVERIFY(clicker.Clicks > 0);  // it waited for clicks, and ran to its end
    QVERIFY(start.Log().find("Playing splash script {\\cf2 steps.dtb}") != std::string::npos);
    QVERIFY(start.Script.Messages.empty());
    // No main window was ever made.
    QVERIFY(!start.program.Main());

    Start failing([](TempProgramFolder& folder) {
      WritePicture(folder.In("splash/pic.png"), 120, 60);
      WriteFile(folder.In("splash/bad.dtb"), CrLf({"<IMAGE> pic.png", "<DISPLAY>", "<PAUSE> 11"}));
    });
    // The third line's duration is rejected, which ends the run.
    QCOMPARE(failing.Run("-testscript bad.dtb"), StartupResult::Exit);
    QCOMPARE(failing.Script.Messages.size(), std::size_t{1});
    QCOMPARE(failing.Script.Messages[0].Title, std::string("Splash Script Error"));
    // Unlike normal start-up, test mode reports the error in a box naming the file, the line
    // number and the line text, joined by CR LF.
    QCOMPARE(failing.Script.Messages[0].Text,
             std::string("KVTB encountered a script error - script file: \"bad.dtb\"\r\nLine 3: "
                         "<PAUSE> 11\r\nSyntax error: Invalid duration"));
  }
};

}  // namespace tb::test

// QTEST_MAIN makes the application and runs the private slots in order; the .moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(tb::test::SplashTest)
#include "splash_test.moc"

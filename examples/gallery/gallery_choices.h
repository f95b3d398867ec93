// gallery_choices.h: the gallery's windows of choices and rows: tick boxes, a
// radio group, a drop-down list and a progress bar in one window, and a tab
// set holding a table of planets and a list of files in another. What they do
// is said in the gallery's label area.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quor/quorframework.h>

class GalleryChoices {
 public:
  // say puts a line in the gallery's label area.
  explicit GalleryChoices(std::function<void(const std::string &)> say) : say(std::move(say)) {}

  // The two windows, at the right of the gallery window below the scrolling
  // window: (x, y) is the first one's top-left.
  void Build(int x, int y) {
    AddChoiceWindow(x, y);
    AddRowsWindow(x, y + 216);
  }

  // The objects go while the framework still runs (a busy progress bar takes
  // its animation off the framework's update list as it goes).
  void TearDown() {
    objects.clear();
    windows.clear();
  }

 private:
  template <class T>
  T *Make(QuorContainerObj &parent, int x, int y, int w, int h) {
    objects.push_back(std::make_unique<T>());
    T *object = static_cast<T *>(objects.back().get());
    object->SetZone(x, y, w, h);
    parent.AddObject(object);
    return object;
  }

  QuorWindowObj *NewWindow(const char *title, int x, int y, int insideWidth, int insideHeight) {
    windows.push_back(std::make_unique<QuorWindowObj>());
    QuorWindowObj *window = windows.back().get();
    window->GetTitle().SetString(title);
    window->SetPos(x, y);
    window->SetInsideSize(insideWidth, insideHeight);
    window->SetMinSize(160, 80);
    Quor::AddWindow(window);
    return window;
  }

  // --- Tick boxes, a radio group, a drop-down list and a progress bar ------------
  void AddChoiceWindow(int x, int y) {
    QuorWindowObj *window = NewWindow("Choices", x, y, 196, 176);
    busy = Make<QuorTickBoxObj>(*window, 6, 4, 184, 20);
    busy->SetCaption("Busy stripes");
    busy->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnBusy>);
    QuorTickBoxObj *sound = Make<QuorTickBoxObj>(*window, 6, 26, 184, 20);
    sound->SetCaption("Sound on");
    sound->SetTicked(true);
    sound->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnSound>);

    amount = Make<QuorRadioGroupObj>(*window, 6, 50, 0, 0);
    for (const char *choice : {"A quarter done", "Half done", "Three quarters"}) amount->AddChoice(choice);
    amount->SizeToContents();
    amount->SetSelected(0);
    amount->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnAmount>);

    fruit = Make<QuorDropDownObj>(*window, 6, 116, 184, 20);
    for (const char *item : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape", "Kiwi",
                             "Lemon", "Mango", "Nectarine", "Orange", "Pear", "Quince", "Raspberry"})
      fruit->AddItem(item);
    fruit->SetChosen(2);
    fruit->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnFruit>);

    progress = Make<QuorProgressObj>(*window, 6, 148, 184, 18);
    progress->SetFraction(0.25);
  }

  void OnBusy(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    progress->SetBusy(event.GetDataWord(0) != 0);
    say(progress->IsBusy() ? "The progress bar is busy: its stripes move while it is on screen."
                           : "The progress bar shows how much is done.");
  }

  void OnSound(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    say(event.GetDataWord(0) ? "Sound on." : "Sound off.");
  }

  void OnAmount(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    const int choice = event.GetDataWord(0);
    progress->SetFraction((choice + 1) * 0.25);
    say(std::string("The progress bar shows ") + amount->GetCaption(choice).GetString().GetString() + ".");
  }

  void OnFruit(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    say(std::string("You chose ") + fruit->GetItemText(event.GetDataWord(0)) + ".");
  }

  // --- A tab set: a table of planets, a list of files ------------------------------
  struct Planet {
    const char *name;
    int moons;
  };

  class Planets : public QuorTableSource {
   public:
    std::vector<Planet> rows = {{"Mercury", 0}, {"Venus", 0},   {"Earth", 1},   {"Mars", 2},
                                {"Jupiter", 95}, {"Saturn", 146}, {"Uranus", 28}, {"Neptune", 16}};
    int GetRowCount() override { return int(rows.size()); }
    void GetCellText(int row, int column, QuorString &text) override {
      const Planet &p = rows[size_t(row)];
      text.SetString(column == 0 ? p.name : std::to_string(p.moons).c_str());
    }
  };

  void AddRowsWindow(int x, int y) {
    QuorWindowObj *window = NewWindow("Rows", x, y, 196, 138);
    tabs = Make<QuorTabSetObj>(*window, 2, 2, 192, 134);
    QuorTabPageObj *tablePage = tabs->AddPage("Table");
    QuorTabPageObj *listPage = tabs->AddPage("List");
    tabs->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnPage>);

    table = Make<QuorTableObj>(*tablePage, 2, 2, 186, 107);
    table->AddColumn("Planet", 76);
    table->AddColumn("Moons", 60);
    table->SetSource(&planets);
    table->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnTable>);

    folder.SetFilename("_folder.gif");
    file.SetFilename("_file.gif");
    files = Make<QuorListObj>(*listPage, 2, 2, 186, 107);
    files->AddItem("Documents", &folder);
    files->AddItem("Pictures", &folder);
    for (const char *name : {"notes.txt", "report.pdf", "song.ogg", "todo.md", "zebra.png"}) files->AddItem(name, &file);
    files->SetMultiple(true);
    files->SetEventHandler(this, QuorEventMethod<GalleryChoices, &GalleryChoices::OnFiles>);
  }

  void OnPage(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    say(std::string("The tab set shows the ") + tabs->GetPageTitle(event.GetDataWord(0)) + " page.");
  }

  void OnTable(QuorEvent &event) {
    switch (event.GetEvent()) {
      case EVENT_AFTERUPDATE: {
        const int row = event.GetDataWord(0);
        if (row >= 0 && row < planets.GetRowCount())
          say(std::string(planets.rows[size_t(row)].name) + " has " + std::to_string(planets.rows[size_t(row)].moons) +
              " known moons.");
        break;
      }
      case EVENT_HEADERCLICK: {
        // Sort by the column whose title was pressed.
        const int column = event.GetDataWord(0);
        std::stable_sort(planets.rows.begin(), planets.rows.end(), [column](const Planet &a, const Planet &b) {
          return column == 0 ? std::string(a.name) < b.name : a.moons < b.moons;
        });
        table->RowsChanged();
        say(std::string("Sorted by ") + table->GetColumnTitle(column) + ".");
        break;
      }
      case EVENT_DOUBLECLICK:
      case EVENT_ENTER:
        say(std::string("You opened ") + planets.rows[size_t(event.GetDataWord(0))].name + ".");
        break;
      default:
        break;
    }
  }

  void OnFiles(QuorEvent &event) {
    if (event.GetEvent() != EVENT_AFTERUPDATE) return;
    const int selected = files->GetSelectedCount();
    say(std::to_string(selected) + (selected == 1 ? " file" : " files") + " selected; the current one is " +
        files->GetItemText(event.GetDataWord(0)) + ".");
  }

  std::function<void(const std::string &)> say;
  // The pictures and the rows outlive the objects that show them: members
  // go in the reverse order of these lines.
  QuorImage folder, file;
  Planets planets;
  std::vector<std::unique_ptr<QuorWindowObj>> windows;
  std::vector<std::unique_ptr<QuorObj>> objects;
  QuorTickBoxObj *busy = nullptr;
  QuorRadioGroupObj *amount = nullptr;
  QuorDropDownObj *fruit = nullptr;
  QuorProgressObj *progress = nullptr;
  QuorTabSetObj *tabs = nullptr;
  QuorTableObj *table = nullptr;
  QuorListObj *files = nullptr;
};

// Drive, folder and file lists over the file system.
#include "platform/toolkit/filelists.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/system/errors.h"
#include "platform/system/folders.h"
#include "platform/toolkit/toolkit_p.h"

namespace fs = std::filesystem;

namespace toolkit_detail {
namespace {

// Gives paths one spelling, absolute and without a closing slash, so that the functions below can
// compare them as plain strings. An empty path means the current folder; "/srv/a/../b/" becomes
// "/srv/b".
std::string Normalize(const std::string& path) {
    fs::path p(path.empty() ? CurDir() : path);
    if (p.is_relative()) p = fs::path(CurDir()) / p;
    // Works on the text alone: symbolic links are not followed and the folder need not exist. A
    // closing slash survives this step, so the loop strips it, stopping at one character to keep
    // the root "/".
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Expects both paths as Normalize leaves them. The slash test keeps "/mnt/usb2" from counting as
// inside "/mnt/usb"; the root is answered first because it already ends in the slash that test
// looks for.
bool IsUnder(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// In order ignoring case (then by bytes), each name turned into a QString once: a folder of
// thousands of files is sorted in a moment.
void SortIgnoringCase(std::vector<std::string>& names) {
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(names.size());
    // std::move is only a cast here: the QString is made from n before the pair takes the string
    // over. The emptied names are filled again after the sort.
    for (std::string& n : names) keyed.emplace_back(QString::fromStdString(n), std::move(n));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Names that differ only in case, such as "a.txt" and "A.txt", compare equal here; the
        // byte order then decides, so the result does not depend on the order the folder was read
        // in.
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

// An empty result means that neither the environment nor the user database gave a name; Drives
// checks for that.
std::string UserName() {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_name;
    return std::string();
}

// Folders inside `folder`, hidden ones left out, in order ignoring case.
std::vector<std::string> ReadSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code instead of exceptions, a missing or unreadable folder gives an empty
    // list, and a failure midway keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from ec, which ends the loop: an entry whose type cannot be told is just
        // skipped.
        std::error_code ec2;
        if (it->is_directory(ec2)) names.push_back(name);  // the entry knows its type: no stat
    }
    SortIgnoringCase(names);
    return names;
}

// Maps a normalized drive to the folder that was current when ChDrive last left it. An entry may
// be out of date, so CurDirOn checks it before use.
std::map<std::string, std::string>& LastFolderOn() {
    static std::map<std::string, std::string> last;
    return last;
}

// Patterns separated by ';', letter case ignored; "*" and "*.*" take every file. Made once
// for a whole folder.
class Patterns {
public:
    explicit Patterns(const std::string& patterns) {
        for (const QString& raw : QString::fromStdString(patterns).split(QChar(';'), Qt::SkipEmptyParts)) {
            const QString p = raw.trimmed();
            // "*.*" needs this special case: as a plain wildcard it would demand a dot and leave
            // out a name such as "Makefile".
            if (p == QLatin1String("*") || p == QLatin1String("*.*")) all_ = true;
            // The expression is anchored at both ends, so "*.map" takes "a.map" but not
            // "a.map.bak". An empty pattern list adds nothing here and matches no file.
            res_.emplace_back(QRegularExpression::wildcardToRegularExpression(p), QRegularExpression::CaseInsensitiveOption);
        }
    }
    bool Match(const std::string& name) const {
        if (all_) return true;
        const QString n = QString::fromStdString(name);
        return std::any_of(res_.begin(), res_.end(), [&n](const QRegularExpression& re) { return re.match(n).hasMatch(); });
    }

private:
    bool all_ = false;
    std::vector<QRegularExpression> res_;
};

// The last folders read for file lists, with what told them apart: a folder whose entries have
// not changed since (the same folder, the same modification time) is not read again, so that
// opening a list on a folder of thousands of files costs nothing the second time.
struct FolderRead {
    std::string path, pattern;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified = {};
    std::vector<std::string> names;
};

// Device and inode tell apart two folders that appear at the same path in turn, as when another
// medium is mounted there.
bool SameFolder(const FolderRead& r, const struct stat& st) {
    return r.device == st.st_dev && r.inode == st.st_ino && r.modified.tv_sec == st.st_mtim.tv_sec &&
           r.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Oldest reading first: Listing appends new ones and drops from the front.
std::vector<FolderRead>& FolderReads() {
    static std::vector<FolderRead> reads;
    return reads;
}
constexpr size_t kFolderReadsKept = 4;

// The names `read` finds in `folder` (for `pattern`), from the last reading when the folder has
// not changed since, unless `again`.
template <class Read>
std::vector<std::string> Listing(const std::string& folder, const std::string& pattern, bool again, Read read) {
    // Taken before the reading on purpose: if the folder changes while it is read, the record
    // carries the older time and the next call reads again.
    struct stat st = {};
    const bool known = ::stat(folder.c_str(), &st) == 0;
    auto& reads = FolderReads();
    for (const FolderRead& r : reads)
        if (known && !again && r.path == folder && r.pattern == pattern && SameFolder(r, st)) return r.names;
    std::vector<std::string> names = read();
    if (known) {
        // Drops the stale record of the same folder and pattern first, so each pair has at most
        // one and a repeated reading does not push out another folder. A hit does not move its
        // record, so the one dropped for space is the one read longest ago, not the one used
        // longest ago.
        reads.erase(std::remove_if(reads.begin(), reads.end(),
                                   [&](const FolderRead& r) { return r.path == folder && r.pattern == pattern; }),
                    reads.end());
        if (reads.size() >= kFolderReadsKept) reads.erase(reads.begin());
        reads.push_back({folder, pattern, st.st_dev, st.st_ino, st.st_mtim, names});
    }
    return names;
}

std::vector<std::string> Subfolders(const std::string& folder) {
    return Listing(folder, "/", false, [&] { return ReadSubfolders(folder); });  // "/": no pattern of files
}

class DriveCombo : public QComboBox {
public:
    DriveCombo(QWidget* parent, DriveListBox* box) : QComboBox(parent), box_(box) {}

protected:
    void showPopup() override {
        // Must come before the list opens, so that it opens with the current drives.
        box_->Refresh();  // media come and go
        QComboBox::showPopup();
    }

private:
    DriveListBox* box_;
};

}  // namespace

void Access::driveFromWidget(DriveListBox& d, const std::string& drive) { d.driveFromWidget(drive); }

}  // namespace toolkit_detail

using namespace toolkit_detail;

namespace {
std::vector<std::string>& FirstDrives() {
    static std::vector<std::string> first;
    return first;
}
}  // namespace

void SetFirstDrives(std::vector<std::string> folders) { FirstDrives() = std::move(folders); }

// The order is that of the list on screen: the folders of SetFirstDrives, the root, the home
// folder, then mounted media. A folder found twice keeps its earlier place.
std::vector<std::string> Drives() {
    std::vector<std::string> drives;
    auto add = [&](const std::string& d) {
        // The empty name is turned away here because Normalize would make it the current folder.
        if (d.empty() || !FolderExists(d)) return;
        const std::string n = Normalize(d);
        if (std::find(drives.begin(), drives.end(), n) == drives.end()) drives.push_back(n);
    };
    for (const std::string& d : FirstDrives()) add(d);
    add("/");
    if (const char* home = std::getenv("HOME")) add(home);
    const std::string user = UserName();
    for (const std::string& base : {"/media/" + user, "/run/media/" + user, std::string("/mnt")}) {
        // Without a user name the first two bases would be "/media/" and "/run/media/" themselves,
        // whose subfolders are not this user's media.
        if (user.empty() && base != "/mnt") continue;
        for (const std::string& name : Subfolders(base)) add(base + "/" + name);
    }
    return drives;
}

// Drives nest, since all lie under "/", so the longest one holding the path wins: with "/" and
// "/mnt/usb", the path "/mnt/usb/maps" gives "/mnt/usb" and "/etc" gives "/".
std::string DriveOf(const std::string& path) {
    const std::string p = Normalize(path);
    std::string best = "/";
    for (const std::string& d : Drives())
        if (IsUnder(p, d) && d.size() > best.size()) best = d;
    return best;
}

std::string CurDirOn(const std::string& drive) {
    const std::string d = Normalize(drive);
    const std::string cur = CurDir();
    if (DriveOf(cur) == d) return cur;
    auto it = LastFolderOn().find(d);
    // The remembered folder may have been deleted, or may now belong to another drive mounted
    // deeper; the top of the drive is used then.
    if (it != LastFolderOn().end() && FolderExists(it->second) && DriveOf(it->second) == d) return it->second;
    return d;
}

int ChDrive(const std::string& drive) {
    const std::string d = Normalize(drive);
    const auto drives = Drives();
    if (std::find(drives.begin(), drives.end(), d) == drives.end()) return ERR_DEVICE_UNAVAILABLE;
    const std::string cur = CurDir();
    const std::string from = DriveOf(cur);
    if (from == d) return ERR_NONE;
    // Saved under the drive being left, so a later ChDrive back to it returns to this folder.
    LastFolderOn()[from] = cur;
    // If the remembered folder cannot be entered, the top of the drive is tried, and that result
    // is what the caller gets.
    if (ChDir(CurDirOn(d)) == ERR_NONE) return ERR_NONE;
    return ChDir(d);
}

// ---- DriveListBox

DriveListBox::DriveListBox(Control& container) : TextControl(container), props_{DriveOf(CurDir())} {
    keepDesign(props_);
    drives_ = Drives();
}
// Runs before the members are destroyed, so the native part goes while drives_ and props_ still
// exist.
DriveListBox::~DriveListBox() { native_.reset(); }

void DriveListBox::createNative() {
    auto* w = new DriveCombo(ContainerWidget(*this), this);
    // activated comes only from a choice by the user, not from setCurrentIndex, so showing a drive
    // from code does not come back as a choice.
    QObject::connect(w, &QComboBox::activated, w, [this, w](int i) {
        Access::driveFromWidget(*this, w->itemText(i).toStdString());
    });
    // Adopted before applyNative, which finds the widget through WidgetOf and does nothing without
    // one.
    AdoptWidget(*this, w);
    applyNative();
}

void DriveListBox::applyNative() {
    Control::applyNative();
    auto* w = static_cast<QComboBox*>(WidgetOf(*this));
    if (!w) return;
    // Refilling moves the current index, which would send signals. The blocker in showDrive puts
    // back the state it found, so signals stay blocked until this method ends.
    QSignalBlocker block(w);
    ApplyLook(w, look_);
    w->clear();
    for (const std::string& d : drives_) w->addItem(QString::fromStdString(d));
    showDrive();
}

void DriveListBox::showDrive() {
    auto* w = static_cast<QComboBox*>(WidgetOf(*this));
    if (!w) return;
    QSignalBlocker block(w);
    // Item i of the combo is drives_[i], as applyNative adds them in that order, so a position in
    // one is an index in the other.
    w->setCurrentIndex(static_cast<int>(std::find(drives_.begin(), drives_.end(), props_.drive) - drives_.begin()));
}

void DriveListBox::Refresh() {
    std::vector<std::string> drives = Drives();
    // The selected drive stays listed even when its medium is gone, so Refresh never changes the
    // selection and raises no Change.
    if (std::find(drives.begin(), drives.end(), props_.drive) == drives.end()) drives.push_back(props_.drive);
    const bool same = drives == drives_;
    drives_ = std::move(drives);
    if (same)
        showDrive();  // the same drives: only the one shown may change
    else
        applyNative();
}

// Takes any existing folder and selects the drive that holds it: "/mnt/usb/maps" selects
// "/mnt/usb". The current folder of the program is left alone; ChDrive changes that.
int DriveListBox::SetDrive(const std::string& drive) {
    if (drive.empty()) return ERR_DEVICE_UNAVAILABLE;
    const std::string n = Normalize(drive);
    if (!FolderExists(n)) return ERR_DEVICE_UNAVAILABLE;
    const std::string d = DriveOf(n);
    const std::string old = props_.drive;
    // Set before Refresh, which lists and shows this value; Change comes last, so its handler sees
    // the new drive already in place.
    props_.drive = d;
    Refresh();
    if (d != old) Change();
    return ERR_NONE;
}

void DriveListBox::driveFromWidget(const std::string& drive) {
    // Takes the same route as a call from code, so choosing the drive already selected raises no
    // Change.
    Guarded("Change", this, [&] { SetDrive(drive); });
}

// drives_ is not in the record given to keepDesign, so putting the design back does not touch it;
// it is read anew here.
void DriveListBox::designRestored() { drives_ = Drives(); }

// ---- DirListBox

DirListBox::DirListBox(Control& container) : ListBox(container), props_{Normalize(CurDir())} {
    keepDesign(props_);
    reload();
}
DirListBox::~DirListBox() = default;

// Items hold full paths, and depth_ runs parallel to them. For "/srv/maps" with a subfolder "old"
// the items are "/", "/srv", "/srv/maps" and "/srv/maps/old", with depths 0 to 3 and item 2
// selected.
void DirListBox::reload() {
    std::vector<std::string> items;
    depth_.clear();
    // The path from the root down, then the subfolders one step deeper.
    std::vector<std::string> chain{"/"};
    const fs::path p(props_.path);
    std::string acc;
    // relative_path leaves out the root, which chain already holds; for "/" itself the loop does
    // not run.
    for (const auto& part : p.relative_path()) {
        acc += "/" + part.string();
        chain.push_back(acc);
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        items.push_back(chain[i]);
        depth_.push_back(static_cast<int>(i));
    }
    // Taken before the subfolders are added, so it points at the open folder, the last of the
    // chain.
    const int current = static_cast<int>(items.size()) - 1;
    for (const std::string& name : Subfolders(props_.path)) {
        items.push_back(props_.path == "/" ? "/" + name : props_.path + "/" + name);
        depth_.push_back(static_cast<int>(chain.size()));
    }
    // depth_ has to be complete by now, because shownText reads it to indent the new items.
    setItems(std::move(items), current);
}

std::string DirListBox::shownText(int i) const {
    const std::string full = List(i);
    // The root has no file name part, so it is shown as "/" by hand. "/srv/maps" at depth 2
    // becomes "maps" after four spaces.
    const std::string name = full == "/" ? "/" : fs::path(full).filename().string();
    const int depth = i < static_cast<int>(depth_.size()) ? depth_[static_cast<size_t>(i)] : 0;
    return std::string(static_cast<size_t>(depth) * 2, ' ') + name;
}

int DirListBox::SetPath(const std::string& path) {
    const std::string n = Normalize(path);
    if (!FolderExists(n)) return ERR_PATH_NOT_FOUND;
    // The same folder returns without reading or moving the selection; Refresh is the way to show
    // it anew.
    if (n == props_.path) return ERR_NONE;
    props_.path = n;
    reload();
    Change();
    return ERR_NONE;
}

// Selects the open folder again and raises no Change. Subfolders still answers from its last
// reading if the folder's modification time is the same.
void DirListBox::Refresh() { reload(); }

void DirListBox::itemActivated(int index) {
    const std::string target = List(index);
    // Since items are full paths, one call serves both ways: an item above the open folder goes
    // up, a subfolder goes down.
    Guarded("Change", this, [&] { SetPath(target); });
}

// ---- FileListBox

FileListBox::FileListBox(Control& container) : ListBox(container), props_{Normalize(CurDir())} {
    keepDesign(props_);
    reload();
}
FileListBox::~FileListBox() = default;

void FileListBox::reload() { read(false); }

// Replaces the items and drops the selection, without events. With `again` the folder is read even
// if it seems unchanged.
void FileListBox::read(bool again) {
    setItems(Listing(props_.path, props_.pattern, again,
                     [this] {
                         std::vector<std::string> names;
                         const Patterns patterns(props_.pattern);
                         std::error_code ec;
                         for (fs::directory_iterator it(props_.path, ec), end; !ec && it != end; it.increment(ec)) {
                             const std::string name = it->path().filename().string();
                             // Hidden files are left out before the pattern is asked, so even "*"
                             // does not show them.
                             if (name.empty() || name[0] == '.' || !patterns.Match(name)) continue;
                             std::error_code ec2;
                             if (it->is_regular_file(ec2)) names.push_back(name);  // the entry knows its type: no stat
                         }
                         SortIgnoringCase(names);
                         return names;
                     }),
             -1);
}

int FileListBox::SetPath(const std::string& path) {
    const std::string n = Normalize(path);
    if (!FolderExists(n)) return ERR_PATH_NOT_FOUND;
    const bool changed = n != props_.path;
    props_.path = n;
    // Unlike the folder list, this reloads for the same path too, so the selection is cleared each
    // time; only PathChange depends on a real change.
    reload();
    if (changed) PathChange();
    return ERR_NONE;
}

void FileListBox::SetPattern(const std::string& pattern) {
    const bool changed = pattern != props_.pattern;
    props_.pattern = pattern;
    reload();
    // Raised after the reload, so the handler finds the list already filtered by the new pattern.
    if (changed) PatternChange();
}

int FileListBox::SetFileName(const std::string& name) {
    for (int i = 0; i < ListCount(); ++i) {
        // Letter case counts here, though the patterns ignore it. Selecting the item raises Click,
        // even if it was already selected; a name not found leaves the selection as it was.
        if (List(i) == name) {
            SetListIndex(i);
            return ERR_NONE;
        }
    }
    return ERR_FILE_NOT_FOUND;
}

// Passes over the kept reading and replaces it with a fresh one, where reload would accept it.
void FileListBox::Refresh() { read(true); }

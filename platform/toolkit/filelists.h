// Drive, folder and file lists, and what a drive is on this system.
//
// A drive is a folder where a disk of the player's can be found: the root "/", the home
// folder, and every folder under /media/$USER, /run/media/$USER and /mnt (removable media
// and mounted disks); before them the folders the program names first (SetFirstDrives). A drive is named by its path ("/", "/home/ana", "/media/ana/USB").
// The drive that holds a path is the longest drive that is the path or one of its parent
// folders. Each drive remembers the folder that was current on it when the player left it,
// so that coming back to a drive returns to that folder, as drives with their own current
// folder do; a drive that is no longer there is refused with error 68.
//
//     DriveListBox Drive1{Pic_ImagenPuzz};   Drive1.Change = [this] { Drive1_Change(); };
//     DirListBox Dir1{Pic_ImagenPuzz};       if (Dir1.SetPath(CarpetaImagen) == 76) ...
//     FileListBox File1{Pic_ImagenPuzz};     File1.SetPattern("*.bmp");
//     std::string ruta = Dir1.Path() + "/" + File1.FileName();
//
// Paths are absolute, with '/', without a trailing '/' except the root itself.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/controls.h"

std::vector<std::string> Drives();                // in the order the drive list shows them
// Folders offered as drives at the top of the list, in this order, each while it is a folder.
void SetFirstDrives(std::vector<std::string> folders);
std::string DriveOf(const std::string& path);     // the drive holding the path ("/" at least)
int ChDrive(const std::string& drive);            // 0, or 68 when it is not a drive now
std::string CurDirOn(const std::string& drive);   // the current folder on that drive

// The drives. Drive is the one shown; setting it to a drive or to any path on one selects
// that drive and raises Change when it changes; 68 when there is no such drive now, and the
// list keeps its drive. It starts at the drive of the current folder.
class DriveListBox : public TextControl {
public:
    explicit DriveListBox(Control& container);
    ~DriveListBox() override;

    const std::string& Drive() const { return props_.drive; }
    int SetDrive(const std::string& drive);
    void Refresh();  // reads the drives again

    Event<> Change;

protected:
    void createNative() override;
    void applyNative() override;
    void designRestored() override;
    bool clicksFromMouse() const override { return false; }

private:
    friend struct toolkit_detail::Access;
    void driveFromWidget(const std::string& drive);
    void showDrive();  // the widget shows the drive chosen
    struct Props {
        std::string drive;
    } props_;
    std::vector<std::string> drives_;  // what the system offers, read again when needed
};

// The folders: the path from the root down to the current folder, then its subfolders
// (hidden ones left out), in order ignoring case. List(i) is the full path of entry i.
// A double click or Enter on an entry opens it. Setting Path to a missing folder answers
// 76 and keeps the path; a new path raises Change. It starts at the current folder.
class DirListBox : public ListBox {
public:
    explicit DirListBox(Control& container);
    ~DirListBox() override;

    const std::string& Path() const { return props_.path; }
    int SetPath(const std::string& path);
    void Refresh();

    Event<> Change;

protected:
    std::string shownText(int i) const override;
    void itemActivated(int index) override;
    bool handlesDoubleClick() const override { return true; }
    void designRestored() override { reload(); }

private:
    void reload();
    struct Props {
        std::string path;
    } props_;
    std::vector<int> depth_;  // indentation of each entry
};

// The files of a folder that match the pattern (one or more of "*.bmp", separated by ';',
// letter case ignored), hidden files left out, in order ignoring case. Setting Path or
// Pattern reads the folder again and leaves nothing selected (a folder whose entries have not
// changed since it was last read, by its modification time, keeps that reading); a missing folder answers 76
// and keeps the list. FileName is the selected entry ("" when none); setting it selects the
// entry of that exact name (raising Click) or answers 53 when there is none.
class FileListBox : public ListBox {
public:
    explicit FileListBox(Control& container);
    ~FileListBox() override;

    const std::string& Path() const { return props_.path; }
    int SetPath(const std::string& path);
    const std::string& Pattern() const { return props_.pattern; }
    void SetPattern(const std::string& pattern);
    std::string FileName() const { return Text(); }
    int SetFileName(const std::string& name);
    void Refresh();  // reads the folder again, whatever it looks like

    Event<> PathChange, PatternChange;

protected:
    void designRestored() override { reload(); }

private:
    void reload();
    void read(bool again);  // again: even when the folder seems unchanged since it was last read
    struct Props {
        std::string path;
        std::string pattern = "*.*";
    } props_;
};

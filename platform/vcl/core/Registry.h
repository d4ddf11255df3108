#pragma once
// The class library's registry object over the registry store: a root key, one current
// key opened by OpenKey, and typed reads and writes of its values.
#include "vcl/core/AnsiString.h"
#include "vcl/core/Property.h"
#include "vcl/core/Strings.h"
#include "win32/Registry.h"

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
public:
    TRegistry();  // full access
    explicit TRegistry(REGSAM access);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    virtual ~TRegistry();

    // A new root closes the current key; the same root again changes nothing.
    void SetRootKey(const HKEY& root);
    HKEY GetRootKey() const { return rootKey_; }
    Property<TRegistry, HKEY, &TRegistry::GetRootKey, &TRegistry::SetRootKey> RootKey{this};
    HKEY GetCurrentKey() const { return currentKey_; }
    AnsiString GetCurrentPath() const { return currentPath_; }
    ReadOnlyProperty<TRegistry, HKEY, &TRegistry::GetCurrentKey> CurrentKey{this};
    ReadOnlyProperty<TRegistry, AnsiString, &TRegistry::GetCurrentPath> CurrentPath{this};
    REGSAM Access;

    // A key beginning with '\' is taken from the root, any other from the current key
    // (from the root when none is open). False when it cannot be opened (or created).
    bool OpenKey(const AnsiString& key, bool canCreate);
    bool OpenKeyReadOnly(const AnsiString& key);
    void CloseKey();
    bool CreateKey(const AnsiString& key);  // ERegistryException "Failed to create key %s"
    // Deletes the key with all its subkeys; false when the key itself is not deleted.
    bool DeleteKey(const AnsiString& key);
    bool KeyExists(const AnsiString& key);
    bool ValueExists(const AnsiString& name) const;
    void GetKeyNames(TStrings* strings) const;
    TRegDataType GetDataType(const AnsiString& name) const;

    // A missing value reads as an empty text; a value of another type raises
    // "Invalid data type for '%s'", a refused read "Failed to get data for '%s'".
    AnsiString ReadString(const AnsiString& name) const;
    int ReadInteger(const AnsiString& name) const;
    // A refused write raises "Failed to set data for '%s'".
    void WriteString(const AnsiString& name, const AnsiString& value);
    void WriteInteger(const AnsiString& name, int value);

private:
    HKEY BaseKey(bool relative) const;
    AnsiString PathFor(bool relative, const AnsiString& sub) const;
    void ChangeKey(HKEY key, const AnsiString& path);
    void WriteData(const AnsiString& name, DWORD type, const void* data, DWORD size);
    HKEY OpenForDelete(const AnsiString& key) const;

    HKEY rootKey_ = HKEY_CURRENT_USER;
    HKEY currentKey_ = nullptr;
    AnsiString currentPath_;
};

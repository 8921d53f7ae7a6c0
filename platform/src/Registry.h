// ObjectRegistry: the platform objects that the client creates with new and never deletes.
//
// Each tracked object untracks itself when it is destroyed; whatever is still tracked when the
// Host shuts down is deleted there, widgets first (they hold images), then fonts, then images.
#pragma once

#include <unordered_map>

namespace platform {

class ObjectRegistry {
public:
    enum Kind { kWidget, kFont, kImage };
    typedef void (*Deleter)(void* object);

    void Track(void* object, Kind kind, Deleter deleter) { mObjects[object] = Entry{kind, deleter}; }
    void Untrack(void* object) { mObjects.erase(object); }

    void DestroyAll()
    {
        for (Kind kind : {kWidget, kFont, kImage}) {
            for (;;) {
                auto it = mObjects.begin();
                while (it != mObjects.end() && it->second.kind != kind) {
                    ++it;
                }
                if (it == mObjects.end()) {
                    break;
                }
                void* object = it->first;
                const Deleter deleter = it->second.deleter;
                mObjects.erase(it);
                deleter(object);
            }
        }
    }

private:
    struct Entry {
        Kind kind;
        Deleter deleter;
    };
    std::unordered_map<void*, Entry> mObjects;
};

}  // namespace platform

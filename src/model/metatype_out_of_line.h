#pragma once

#include <QByteArrayView>
#include <QMetaType>

// Q_DECLARE_METATYPE, with the registration function compiled once instead of in every file that
// includes the type's header. Qt's macro defines QMetaTypeId<T>::qt_metatype_id inline, and its
// body instantiates the whole meta-type machinery for T (copy, compare, debug-stream and, for a
// container, the sequence interface) in every such file, used or not. Declare in the header with
// VK_DECLARE_METATYPE and define in the type's .cpp file with VK_DEFINE_METATYPE; the function
// body is Qt's own, so registration and the registered name do not change.
#define VK_DECLARE_METATYPE(TYPE)                                                                  \
    QT_BEGIN_NAMESPACE                                                                             \
    template <> struct QMetaTypeId<TYPE>                                                           \
    {                                                                                              \
        enum { Defined = 1 };                                                                      \
        static int qt_metatype_id();                                                               \
    };                                                                                             \
    QT_END_NAMESPACE

#define VK_DEFINE_METATYPE(TYPE)                                                                   \
    QT_BEGIN_NAMESPACE                                                                             \
    int QMetaTypeId<TYPE>::qt_metatype_id()                                                        \
    {                                                                                              \
        Q_CONSTINIT static QBasicAtomicInt metatype_id = Q_BASIC_ATOMIC_INITIALIZER(0);            \
        if (const int id = metatype_id.loadAcquire())                                              \
            return id;                                                                             \
        constexpr auto arr = QtPrivate::typenameHelper<TYPE>();                                    \
        auto name = arr.data();                                                                    \
        if (QByteArrayView(name) == (#TYPE)) {                                                     \
            const int id = qRegisterNormalizedMetaType<TYPE>(name);                                \
            metatype_id.storeRelease(id);                                                          \
            return id;                                                                             \
        }                                                                                          \
        const int newId = qRegisterMetaType<TYPE>(#TYPE);                                          \
        metatype_id.storeRelease(newId);                                                           \
        return newId;                                                                              \
    }                                                                                              \
    QT_END_NAMESPACE

#ifndef VK_MODEL_METATYPE_OUT_OF_LINE_H
#define VK_MODEL_METATYPE_OUT_OF_LINE_H

#include <QMetaType>

// A meta-type declaration whose registration function is compiled once, in the type's own .cpp
// file, instead of inline in every file that includes the type's header: the inline function made
// each such file instantiate the whole meta-type machinery for the type (copy, compare, debug
// stream and, for a container, the sequence interface), used or not. Declare in the header with
// VK_DECLARE_METATYPE and define in the type's .cpp file with VK_DEFINE_METATYPE. The type is
// registered under its spelled name, as the usual declaration does.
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
        static const int id = qRegisterMetaType<TYPE>(#TYPE);                                      \
        return id;                                                                                 \
    }                                                                                              \
    QT_END_NAMESPACE

#endif // VK_MODEL_METATYPE_OUT_OF_LINE_H

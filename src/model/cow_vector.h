#ifndef VK_MODEL_COW_VECTOR_H
#define VK_MODEL_COW_VECTOR_H

#include <algorithm>
#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Edits of shared elements that had to copy the element first, counted for the whole process and
// per element type. Benches and tests read them to catch accidental copies: reading through a
// non-const container (a loop over `Segment&` that only looks) copies every shared element it
// touches, where a const view would copy none.
struct CowCounters
{
    static std::uint64_t totalDetaches();
    static void noteDetach();
};

// A vector of values whose elements are shared between copies until one side edits them. Copying
// the vector copies one reference per element; non-const access to an element (operator[], at,
// front, back, a mutable iterator) first gives this vector its own copy of that element alone
// when another vector still shares it. Const access never copies. The reference counts are
// atomic, so a copy handed to another thread stays readable while this thread edits the original.
//
// The one difference from std::vector: a reference or pointer taken through non-const access
// reaches the element that this vector holds at that time. Once the vector (or anything holding
// it) has been copied, that element is shared, and writing through the old reference would change
// the copy too. Take the reference again after a copy; an edit through a fresh access always
// detaches first.
template <typename T> class CowVector
{
    struct Node
    {
        template <typename... Args>
        explicit Node(Args&&... args) : value(std::forward<Args>(args)...)
        {}
        std::atomic<int> refs{1};
        T value;
    };

    // One counted reference to a node; never null inside a vector.
    class Ref
    {
    public:
        explicit Ref(Node* node) noexcept : m_node(node) {}
        Ref(const Ref& other) noexcept : m_node(other.m_node)
        {
            m_node->refs.fetch_add(1, std::memory_order_relaxed);
        }
        Ref(Ref&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
        Ref& operator=(const Ref& other) noexcept
        {
            Ref copy(other);
            std::swap(m_node, copy.m_node);
            return *this;
        }
        Ref& operator=(Ref&& other) noexcept
        {
            std::swap(m_node, other.m_node);
            return *this;
        }
        ~Ref()
        {
            // The release pairs with the acquire of the last owner, which may delete the node or
            // edit it in place: every read through another reference happens before that.
            if (m_node && m_node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete m_node;
        }

        const T& get() const noexcept { return m_node->value; }
        T& edit()
        {
            if (m_node->refs.load(std::memory_order_acquire) != 1) {
                Ref own(new Node(std::as_const(m_node->value)));
                std::swap(m_node, own.m_node);
                CowCounters::noteDetach();
                CowVector::s_detaches.fetch_add(1, std::memory_order_relaxed);
            }
            return m_node->value;
        }
        bool shared() const noexcept { return m_node->refs.load(std::memory_order_acquire) != 1; }
        const Node* node() const noexcept { return m_node; }

    private:
        Node* m_node;
    };

    template <bool Mutable> class Iter
    {
        using Slot = std::conditional_t<Mutable, Ref, const Ref>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Mutable, T&, const T&>;
        using pointer = std::conditional_t<Mutable, T*, const T*>;

        Iter() = default;
        explicit Iter(Slot* slot) : m_slot(slot) {}
        // A mutable iterator is also a const one.
        template <bool Other>
        requires(!Mutable && Other) Iter(const Iter<Other>& other) : m_slot(other.m_slot) {}

        reference operator*() const
        {
            if constexpr (Mutable)
                return m_slot->edit();
            else
                return m_slot->get();
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iter& operator++()
        {
            ++m_slot;
            return *this;
        }
        Iter operator++(int)
        {
            Iter old = *this;
            ++m_slot;
            return old;
        }
        Iter& operator--()
        {
            --m_slot;
            return *this;
        }
        Iter operator--(int)
        {
            Iter old = *this;
            --m_slot;
            return old;
        }
        Iter& operator+=(difference_type n)
        {
            m_slot += n;
            return *this;
        }
        Iter& operator-=(difference_type n)
        {
            m_slot -= n;
            return *this;
        }
        friend Iter operator+(Iter it, difference_type n) { return it += n; }
        friend Iter operator+(difference_type n, Iter it) { return it += n; }
        friend Iter operator-(Iter it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b)
        {
            return a.m_slot - b.m_slot;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.m_slot == b.m_slot; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.m_slot <=> b.m_slot; }

    private:
        friend class CowVector;
        template <bool> friend class Iter;
        Slot* m_slot = nullptr;
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iter<true>;
    using const_iterator = Iter<false>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CowVector() = default;
    CowVector(std::initializer_list<T> values) { append(values.begin(), values.end()); }
    explicit CowVector(size_type count) { resize(count); }
    CowVector(size_type count, const T& value) { resize(count, value); }
    // Lists built as std::vector (by algorithms, or by callers that never share) convert in.
    CowVector(const std::vector<T>& values) { append(values.begin(), values.end()); }
    CowVector(std::vector<T>&& values)
    {
        m_refs.reserve(values.size());
        for (T& value : values)
            m_refs.push_back(make(std::move(value)));
    }
    template <std::input_iterator It>
    requires std::convertible_to < std::iter_reference_t<It>,
    const T& > CowVector(It first, It last) { append(first, last); }

    // The elements as a plain vector; every element is copied.
    std::vector<T> toStdVector() const { return std::vector<T>(cbegin(), cend()); }

    size_type size() const noexcept { return m_refs.size(); }
    bool empty() const noexcept { return m_refs.empty(); }
    void reserve(size_type count) { m_refs.reserve(count); }
    size_type capacity() const noexcept { return m_refs.capacity(); }
    void shrink_to_fit() { m_refs.shrink_to_fit(); }

    const T& operator[](size_type i) const { return m_refs[i].get(); }
    T& operator[](size_type i) { return m_refs[i].edit(); }
    const T& at(size_type i) const { return m_refs.at(i).get(); }
    T& at(size_type i) { return m_refs.at(i).edit(); }
    const T& front() const { return m_refs.front().get(); }
    T& front() { return m_refs.front().edit(); }
    const T& back() const { return m_refs.back().get(); }
    T& back() { return m_refs.back().edit(); }

    iterator begin() noexcept { return iterator(m_refs.data()); }
    iterator end() noexcept { return iterator(m_refs.data() + m_refs.size()); }
    const_iterator begin() const noexcept { return const_iterator(m_refs.data()); }
    const_iterator end() const noexcept { return const_iterator(m_refs.data() + m_refs.size()); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    void push_back(const T& value) { m_refs.push_back(make(value)); }
    void push_back(T&& value) { m_refs.push_back(make(std::move(value))); }
    template <typename... Args> T& emplace_back(Args&&... args)
    {
        m_refs.push_back(make(std::forward<Args>(args)...));
        return m_refs.back().edit();
    }
    void pop_back() { m_refs.pop_back(); }
    void clear() noexcept { m_refs.clear(); }

    void resize(size_type count)
    {
        if (count <= m_refs.size()) {
            m_refs.erase(m_refs.begin() + difference_type(count), m_refs.end());
            return;
        }
        m_refs.reserve(count);
        while (m_refs.size() < count)
            m_refs.push_back(make());
    }
    void resize(size_type count, const T& value)
    {
        if (count <= m_refs.size()) {
            m_refs.erase(m_refs.begin() + difference_type(count), m_refs.end());
            return;
        }
        m_refs.reserve(count);
        while (m_refs.size() < count)
            m_refs.push_back(make(value));
    }

    iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
    iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
    template <typename... Args> iterator emplace(const_iterator pos, Args&&... args)
    {
        const difference_type at = indexOf(pos);
        m_refs.insert(m_refs.begin() + at, make(std::forward<Args>(args)...));
        return begin() + at;
    }
    // A range of another CowVector is shared, not copied.
    iterator insert(const_iterator pos, const_iterator first, const_iterator last)
    {
        const difference_type at = indexOf(pos);
        // Copied out first: the range may lie in this vector.
        std::vector<Ref> added(first.m_slot, last.m_slot);
        m_refs.insert(m_refs.begin() + at, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
        return begin() + at;
    }
    iterator insert(const_iterator pos, iterator first, iterator last)
    {
        return insert(pos, const_iterator(first), const_iterator(last));
    }
    template <std::input_iterator It>
    requires(!std::same_as<It, iterator> && !std::same_as<It, const_iterator> &&
             std::convertible_to<std::iter_reference_t<It>, const T&>) iterator
        insert(const_iterator pos, It first, It last)
    {
        const difference_type at = indexOf(pos);
        std::vector<Ref> added;
        for (; first != last; ++first)
            added.push_back(make(*first));
        m_refs.insert(m_refs.begin() + at, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
        return begin() + at;
    }
    iterator insert(const_iterator pos, std::initializer_list<T> values)
    {
        return insert(pos, values.begin(), values.end());
    }

    iterator erase(const_iterator pos)
    {
        const difference_type at = indexOf(pos);
        m_refs.erase(m_refs.begin() + at);
        return begin() + at;
    }
    iterator erase(const_iterator first, const_iterator last)
    {
        const difference_type at = indexOf(first);
        m_refs.erase(m_refs.begin() + at, m_refs.begin() + indexOf(last));
        return begin() + at;
    }

    void swap(CowVector& other) noexcept { m_refs.swap(other.m_refs); }
    friend void swap(CowVector& a, CowVector& b) noexcept { a.swap(b); }

    // Removes the elements the predicate (given const elements) picks, without copying any.
    template <typename Pred> friend size_type erase_if(CowVector& list, Pred pred)
    {
        const auto kept =
            std::remove_if(list.m_refs.begin(), list.m_refs.end(),
                           [&](const Ref& ref) { return bool(pred(std::as_const(ref.get()))); });
        const size_type removed = size_type(list.m_refs.end() - kept);
        list.m_refs.erase(kept, list.m_refs.end());
        return removed;
    }

    // Content equality; elements that are one shared value compare equal without a look.
    friend bool operator==(const CowVector& a,
                           const CowVector& b) requires std::equality_comparable<T>
    {
        if (a.size() != b.size())
            return false;
        for (size_type i = 0; i < a.size(); ++i) {
            if (a.m_refs[i].node() != b.m_refs[i].node() && !(a[i] == b[i]))
                return false;
        }
        return true;
    }

    // Whether element i is one value with element j of `other` (shared, not yet copied).
    bool sharesElement(size_type i, const CowVector& other, size_type j) const
    {
        return m_refs.at(i).node() == other.m_refs.at(j).node();
    }
    // Whether another vector still shares element i.
    bool isShared(size_type i) const { return m_refs.at(i).shared(); }

    // Copies this element type made because an edit met a shared element.
    static std::uint64_t detachCount() { return s_detaches.load(std::memory_order_relaxed); }

private:
    template <typename... Args> static Ref make(Args&&... args)
    {
        return Ref(new Node(std::forward<Args>(args)...));
    }
    template <typename It> void append(It first, It last)
    {
        for (; first != last; ++first)
            m_refs.push_back(make(*first));
    }
    difference_type indexOf(const_iterator pos) const
    {
        return pos.m_slot - static_cast<const Ref*>(m_refs.data());
    }

    static inline std::atomic<std::uint64_t> s_detaches{0};
    std::vector<Ref> m_refs;
};

#endif // VK_MODEL_COW_VECTOR_H

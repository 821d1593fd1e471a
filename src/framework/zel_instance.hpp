#pragma once
// The framework's two plain-singleton patterns. The instance is made on first
// use through the class's non-public parameterless constructor (befriend the
// base) and lives until the process ends; ZelInstance also calls InitData()
// once. No locking: everything runs on the main thread.
#include <memory>

class ZelInstanceInterface {
public:
    virtual ~ZelInstanceInterface() = default;
    virtual void InitData() = 0;
};

template <typename T>
class ZelInstance : public ZelInstanceInterface {
public:
    static T* Instance() {
        if (!m_instance) {
            m_instance.reset(new T());
            m_instance->InitData();
        }
        return m_instance.get();
    }
    void InitData() override {}
    virtual void DoDestroy() {}

protected:
    ZelInstance() = default;
    static inline std::unique_ptr<T> m_instance;
};

template <typename T>
class Singleton {
public:
    static T* Instance() {
        if (!instance) instance.reset(new T());
        return instance.get();
    }

protected:
    Singleton() = default;
    static inline std::unique_ptr<T> instance;
};

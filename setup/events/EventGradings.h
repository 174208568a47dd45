#pragma once
// The grading codes an event may carry (grading, sub-grading and second sub-grading) and the lists the
// event dialog offers them from. Each list owns its items and keeps them in the order they were added; IDs
// need not be unique (an organisation's own code 0 sits beside "<None>"), so Find returns the first.
#include <QString>
#include <memory>
#include <vector>

class TEventGrading {
  public:
    TEventGrading(int AID, const QString& AName) : FName(AName), FID(AID) {}
    int ID() const { return FID; }
    const QString& Name() const { return FName; }

  private:
    QString FName;
    int FID;
};

// Offered under the grading GradingID, under every grading when that is 0.
class TEventSubGrading {
  public:
    TEventSubGrading(int AID, int AGradingID, const QString& AName) : FName(AName), FID(AID), FGradingID(AGradingID) {}
    int ID() const { return FID; }
    const QString& Name() const { return FName; }
    int GradingID() const { return FGradingID; }

  private:
    QString FName;
    int FID;
    int FGradingID;
};

// Offered under the sub-grading SubGradingID, under every sub-grading when that is 0. The grading is kept
// with the item but narrows nothing.
class TEventSubGrading2 {
  public:
    TEventSubGrading2(int AID, int AGradingID, int ASubGradingID, const QString& AName)
        : FName(AName), FID(AID), FSubGradingID(ASubGradingID), FGradingID(AGradingID)
    {
    }
    int ID() const { return FID; }
    const QString& Name() const { return FName; }
    int GradingID() const { return FGradingID; }
    int SubGradingID() const { return FSubGradingID; }

  private:
    QString FName;
    int FID;
    int FSubGradingID;
    int FGradingID;
};

template <class T> class TGradingListBase {
  public:
    int Count() const { return int(FItems.size()); }
    T* Items(int index) const { return FItems.at(size_t(index)).get(); }
    void Clear() { FItems.clear(); }
    // The first item with the ID; none when there is none.
    T* Find(int AID) const
    {
        for (const auto& item : FItems)
            if (item->ID() == AID)
                return item.get();
        return nullptr;
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

  protected:
    T* Append(std::unique_ptr<T> item)
    {
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }

  private:
    std::vector<std::unique_ptr<T>> FItems;
};

class TEventGradings : public TGradingListBase<TEventGrading> {
  public:
    TEventGrading* AddGrading(int AID, const QString& AName)
    {
        return Append(std::make_unique<TEventGrading>(AID, AName));
    }
};

class TEventSubGradings : public TGradingListBase<TEventSubGrading> {
  public:
    TEventSubGrading* AddSubGrading(int AID, int AGradingID, const QString& AName)
    {
        return Append(std::make_unique<TEventSubGrading>(AID, AGradingID, AName));
    }
};

class TEventSubGrading2s : public TGradingListBase<TEventSubGrading2> {
  public:
    TEventSubGrading2* AddSubGrading2(int AID, int AGradingID, int ASubGradingID, const QString& AName)
    {
        return Append(std::make_unique<TEventSubGrading2>(AID, AGradingID, ASubGradingID, AName));
    }
};

#pragma once

#include "tests/link/TransferFixture.h"

#include "FakeReaderLink.h"

#include <memory>
#include <string>

// The simulated reader plugged into COM1, in process: it hears every byte at the line
// settings the program applied, so a test sees the link follow it.
class SimReaderFixture : public TransferFixture {
protected:
    void TearDown() override;

    // Makes the model the document's current one, known by the profile's identity, opens the
    // port where the reader listens and plugs the reader in; the clock starts clean.
    template <class Model>
    Model* Plug(std::unique_ptr<Model> owned, const sim::ReaderProfile& profile)
    {
        Model* raw = owned.get();
        PlugModel(std::move(owned), profile);
        return raw;
    }

    // The current model saved to a file, as the file's text.
    std::string Saved();

    sim::ReaderCore& Core() { return reader->Core(); }

    std::unique_ptr<sim::FakeReaderLink> reader;

private:
    void PlugModel(std::unique_ptr<CReaderModel> owned, const sim::ReaderProfile& profile);
};

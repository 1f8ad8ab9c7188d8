/*
 * Collects edges by vertex index; Run builds a local LEMON graph from them on each call and leaves
 * the partners in m_mates for Mate to read.
 */
#include "swiss/PerfectMatching.h"

#include <lemon/matching.h>
#include <lemon/smart_graph.h>

CPerfectMatching::CPerfectMatching(size_t vertices) : m_vertices(vertices) {}

CPerfectMatching::~CPerfectMatching() = default;

void CPerfectMatching::AddEdge(size_t a, size_t b, int64_t weight) {
    if (a != b && a < m_vertices && b < m_vertices) m_edges.push_back({a, b, weight});
}

bool CPerfectMatching::Run() {
    using Graph = lemon::SmartGraph;
    using WeightMap = Graph::EdgeMap<int64_t>;
    // Reset before solving, so that after a failed run Mate gives kNone, not an earlier partner.
    m_mates.assign(m_vertices, kNone);
    Graph graph;
    std::vector<Graph::Node> nodes;
    nodes.reserve(m_vertices);
    for (size_t v = 0; v < m_vertices; ++v) nodes.push_back(graph.addNode());
    WeightMap weights(graph);
    for (const SEdge& edge : m_edges)
        weights[graph.addEdge(nodes[edge.a], nodes[edge.b])] = edge.weight;
    lemon::MaxWeightedPerfectMatching<Graph, WeightMap> matching(graph, weights);
    if (!matching.run()) return false;
    for (size_t v = 0; v < m_vertices; ++v) {
        // SmartGraph numbers nodes from 0 in order of addition, so ids equal vertex indices.
        m_mates[v] = static_cast<size_t>(graph.id(matching.mate(nodes[v])));
    }
    return true;
}

size_t CPerfectMatching::Mate(size_t v) const { return v < m_mates.size() ? m_mates[v] : kNone; }

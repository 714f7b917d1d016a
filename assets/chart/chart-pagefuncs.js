/* Page functions of the chart object, appended to Chart.js 1.1.1 in "_scripts/chart/chart-min.js".
 * cChart(uid, type, data) draws the chart into the canvas "chart_" + uid without animation,
 * cChartAnim(uid, type, data) with animation unless the canvas says data-noanimate="1".
 * type: "line", "bar", "radar" (data: {labels, datasets}) or "polar", "pie", "doughnut"
 * (data: a list of segments). The canvas's data attributes switch options off:
 * data-hidetip, data-hidelegend, data-noanimate, data-hidegrid, data-nobezier, data-nofill,
 * data-nozero, data-nodot. Drawing the same uid again replaces the earlier chart. */
(function (window, document) {
  "use strict";
  var drawn = {};
  var kinds = { line: "Line", bar: "Bar", radar: "Radar", polar: "PolarArea", pie: "Pie", doughnut: "Doughnut" };

  function flag(canvas, name) {
    return canvas.getAttribute("data-" + name) === "1";
  }

  // A colour "rgba(r,g,b,a)" with another alpha.
  function withAlpha(colour, alpha) {
    var m = /^rgba?\(([^,]+),([^,]+),([^,)]+)/.exec(String(colour || ""));
    return m ? "rgba(" + m[1] + "," + m[2] + "," + m[3] + "," + alpha + ")" : colour;
  }

  function copy(value) {
    return JSON.parse(JSON.stringify(value));
  }

  function legend(canvas, entries) {
    var id = canvas.id + "-legend";
    var old = document.getElementById(id);
    if (old) old.parentNode.removeChild(old);
    if (flag(canvas, "hidelegend") || !entries.length) return;
    var box = document.createElement("div");
    box.id = id;
    box.className = "chart-legend";
    box.style.textAlign = "center";
    box.style.fontSize = "90%";
    for (var i = 0; i < entries.length; i++) {
      var item = document.createElement("span");
      item.style.display = "inline-block";
      item.style.margin = "0 .6em";
      var mark = document.createElement("span");
      mark.style.display = "inline-block";
      mark.style.width = mark.style.height = ".9em";
      mark.style.marginRight = ".3em";
      mark.style.verticalAlign = "middle";
      mark.style.backgroundColor = entries[i].colour;
      item.appendChild(mark);
      item.appendChild(document.createTextNode(entries[i].label));
      box.appendChild(item);
    }
    canvas.parentNode.insertBefore(box, canvas.nextSibling);
  }

  function draw(uid, type, data, animate) {
    var canvas = document.getElementById("chart_" + uid);
    if (!canvas || !canvas.getContext || !window.Chart) return null;
    var kind = kinds[type] || "Bar";
    var segments = kind === "PolarArea" || kind === "Pie" || kind === "Doughnut";
    var fill = !flag(canvas, "nofill");
    var options = {
      animation: animate && !flag(canvas, "noanimate"),
      showTooltips: !flag(canvas, "hidetip"),
      scaleShowGridLines: !flag(canvas, "hidegrid"),
      scaleShowLine: !flag(canvas, "hidegrid"),
      angleShowLineOut: !flag(canvas, "hidegrid"),
      bezierCurve: !flag(canvas, "nobezier"),
      datasetFill: fill,
      scaleBeginAtZero: !flag(canvas, "nozero"),
      pointDot: !flag(canvas, "nodot"),
      responsive: true
    };
    var d = copy(data || (segments ? [] : { labels: [], datasets: [] }));
    var entries = [];
    if (segments) {
      d = d instanceof Array ? d : [];
      for (var s = 0; s < d.length; s++) {
        if (!fill) d[s].color = withAlpha(d[s].color, 0.25);
        entries.push({ label: d[s].label, colour: d[s].color });
      }
    } else {
      d.labels = d.labels || [];
      d.datasets = d.datasets || [];
      for (var k = 0; k < d.datasets.length; k++) {
        var set = d.datasets[k];
        if (kind === "Bar") {
          set.highlightFill = set.highlightFill || withAlpha(set.fillColor, 0.75);
          set.highlightStroke = set.highlightStroke || set.strokeColor;
          if (!fill) set.fillColor = "rgba(0,0,0,0)";
        }
        entries.push({ label: set.label, colour: set.strokeColor || set.fillColor });
      }
    }
    if (drawn[uid]) {
      drawn[uid].destroy();
      delete drawn[uid];
    }
    var chart = new window.Chart(canvas.getContext("2d"))[kind](d, options);
    drawn[uid] = chart;
    legend(canvas, entries);
    return chart;
  }

  window.cChart = function (uid, type, data) {
    return draw(uid, type, data, false);
  };
  window.cChartAnim = function (uid, type, data) {
    return draw(uid, type, data, true);
  };
})(window, document);

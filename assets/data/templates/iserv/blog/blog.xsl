<?xml version="1.0" encoding="UTF-8"?>
<!-- The comment list of one paragraph: the XML the posting page gives, as HTML. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:template match="/comments">
    <div class="zvblog-comments">
      <xsl:for-each select="comment">
        <xsl:sort select="date" data-type="text" order="SORT_ORDER"/>
        <div class="zvblog-comment" style="border-top:1px solid BORDER_COLOR;padding:6px 0">
          <div class="zvblog-caption" style="font-size:smaller;color:#777">
            <span class="zvblog-idx">#<xsl:value-of select="idx"/></span>
            <xsl:text> POSTED_ON </xsl:text>POSTED_DATE<xsl:text> POSTED_BY </xsl:text>
            <xsl:choose>
              <xsl:when test="string-length(url) &gt; 0">
                <a rel="nofollow ugc noopener" target="_blank" href="{url}"><xsl:value-of select="name"/></a>
              </xsl:when>
              <xsl:otherwise><b><xsl:value-of select="name"/></b></xsl:otherwise>
            </xsl:choose>
          </div>
          <xsl:if test="number(rating) &gt; 0">
            <div class="zvblog-rating" data-score="{rating}"></div>
          </xsl:if>
          <div class="zvblog-text" style="white-space:pre-wrap"><xsl:value-of select="text"/></div>
        </div>
      </xsl:for-each>
    </div>
  </xsl:template>
</xsl:stylesheet>
